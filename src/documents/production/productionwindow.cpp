#include "documents/production/productionwindow.h"
