// The resource search's expression matcher.
#include "platform/visa/resource_expression.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// Decides whether a resource name fits a search expression by trying the possible readings in
// turn. Parentheses are checked first, because the search for a closing one has no end check of
// its own. The expression is then wrapped in a pair of its own, so that its outermost alternatives
// are split like those of a group. The matcher walks pattern and name together and calls itself at
// a group or a star, where several continuations are possible.
bool Balanced(std::string_view expression)
{
    int depth = 0;
    for (const char c : expression) {
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// Position of the ')' closing the '(' at `open`; the expression is balanced.
std::size_t ClosingParenthesis(std::string_view pattern, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open;; ++i) {
        if (pattern[i] == '(')
            ++depth;
        else if (pattern[i] == ')' && --depth == 0)
            return i;
    }
}

// The alternatives of a group's inside, split at the '|' of its own level.
std::vector<std::string_view> Alternatives(std::string_view inside)
{
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] == '(')
            ++depth;
        else if (inside[i] == ')')
            --depth;
        else if (inside[i] == '|' && depth == 0) {
            parts.push_back(inside.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last part is added even when empty, so "a|" gives "a" and an empty alternative.
    parts.push_back(inside.substr(start));
    return parts;
}

bool SameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool Match(std::string_view pattern, std::string_view name)
{
    while (!pattern.empty()) {
        const char c = pattern.front();
        if (c == '(') {
            const std::size_t close = ClosingParenthesis(pattern, 0);
            const std::string_view rest = pattern.substr(close + 1);
            // The rest of the pattern is joined to each alternative, so a choice that spoils what
            // follows gives way to the next: "(a|ab)c" against "abc" fails as "ac" and then
            // matches as "abc".
            for (const std::string_view alternative : Alternatives(pattern.substr(1, close - 1))) {
                if (Match(std::string(alternative).append(rest), name))
                    return true;
            }
            return false;
        }
        if (c == '*') {
            while (!pattern.empty() && pattern.front() == '*')
                pattern.remove_prefix(1);
            // Skipping the whole name is tried too, which lets a trailing star match to the end.
            for (std::size_t skip = 0; skip <= name.size(); ++skip) {
                if (Match(pattern, name.substr(skip)))
                    return true;
            }
            return false;
        }
        if (name.empty() || (c != '?' && !SameLetter(c, name.front())))
            return false;
        pattern.remove_prefix(1);
        name.remove_prefix(1);
    }
    return name.empty();
}

} // namespace

std::optional<bool> MatchResourceExpression(std::string_view expression, std::string_view name)
{
    if (!Balanced(expression))
        return std::nullopt;
    return Match(std::string("(").append(expression).append(")"), name);
}
