#pragma once

#include <string>
#include <string_view>

namespace Tessaro {

// Escapes text for a query value of a link: the text's UTF-8 bytes, a space as "+", and as
// "%" with two lowercase hex digits every byte below 32 or above 126 and each of
// @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] `
// Every other byte stays as it is (letters, digits, ( ) * - . _ ~).
std::string EscapeUrl(std::string_view text);

}  // namespace Tessaro
