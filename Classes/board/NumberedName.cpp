/*
 * Fills a name pattern in one left-to-right pass, so inserted digits are not scanned again.
 */
#include "board/NumberedName.h"

std::string FormatNumberedName(const std::string& pattern, std::initializer_list<int> numbers) {
    std::string result;
    result.reserve(pattern.size() + 8);
    auto next = numbers.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 pattern[i + 1] == 'd' && next != numbers.end();
        if (placeholder) {
            result += std::to_string(*next++);
            // Steps over the 'd'. With {3}, "gem%d_%d" becomes "gem3_%d".
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}
