#include "documents/production/production.h"
