// Matching of resource names against VISA search expressions.
#pragma once

#include <optional>
#include <string_view>

// True when `name` matches `expression`: '?' is any one character, '*' any run of
// characters, "(a|b)" one of the alternatives (groups may nest, and a '|' outside any group
// separates alternatives of the whole expression); every other character stands for
// itself, letter case ignored. No value when the parentheses do not balance.
std::optional<bool> MatchResourceExpression(std::string_view expression, std::string_view name);
