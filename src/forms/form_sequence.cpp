/*
 * Fixes the order of the pages in one array of pointers, shared by every caller.
 */
#include "forms/form_sequence.h"

#include "forms/pages.h"

namespace forms {

const std::array<const Page*, 6>& formPages() {
  static const std::array<const Page*, 6> pages = {&titlePage, &personalPage, &bbsPage1,
                                                   &bbsPage2,  &miscPage,     &finalPage};
  return pages;
}

}  // namespace forms
