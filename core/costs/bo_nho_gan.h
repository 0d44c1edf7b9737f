#pragma once

// The memo moved to core/document, where the worksheet computation uses it too.
#include "core/document/bo_nho_gan.h"
