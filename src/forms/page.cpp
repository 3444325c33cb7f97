/*
 * Translates between a choice's option index and the record member it fills, in both directions,
 * by visiting the variant of member pointers.
 */
#include "forms/page.h"

#include <type_traits>

namespace forms {

std::size_t chosenOption(const Application& application, const ChoiceAnswer& answer) {
  return std::visit(
      [&application](auto member) -> std::size_t {
        const auto value = application.*member;
        // The const is needed: value is declared const, so its decltype never equals plain bool,
        // and Yes would be cast to 1.
        if constexpr (std::is_same_v<decltype(value), const bool>) {
          return value ? 0 : 1;
        } else {
          return static_cast<std::size_t>(value);
        }
      },
      answer);
}

void choose(Application& application, const ChoiceAnswer& answer, std::size_t option) {
  std::visit(
      [&application, option](auto member) {
        auto& value = application.*member;
        using Value = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, bool>) {
          value = option == 0;
        } else {
          value = static_cast<Value>(option);
        }
      },
      answer);
}

}  // namespace forms
