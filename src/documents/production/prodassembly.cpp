#include "documents/production/prodassembly.h"
