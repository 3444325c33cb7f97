#include "forms/form_sequence.h"

#include "forms/screens.h"

namespace forms {

const std::array<const Page*, 6> formPages = {&titlePage, &personalPage, &bbsPage1,
                                              &bbsPage2,  &miscPage,     &finalPage};

}  // namespace forms
