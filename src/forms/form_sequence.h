// The fixed road of one run: the six pages in order.
#pragma once

#include <array>

#include "forms/page.h"

namespace forms {

const std::array<const Page*, 6>& formPages();

}  // namespace forms
