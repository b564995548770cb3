#include "documents/production/findproduction.h"
