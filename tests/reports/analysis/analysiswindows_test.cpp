#include "analysiswindowfixture.h"

namespace meridex {
namespace {
} // namespace
} // namespace meridex
