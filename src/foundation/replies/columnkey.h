#pragma once
// The column number of a row member's key "C_<n>", as the server writes it (no sign, no leading zero).

#include <string_view>

namespace kv {

// n when the key is "C_<n>" written plainly with 0 <= n < limit (limit at most 10^9); -1 otherwise.
inline int plainColumnKey(std::string_view key, int limit)
{
    if (key.size() < 3 || key.size() > 11 || key[0] != 'C' || key[1] != '_')
        return -1;
    if (key[2] == '0' && key.size() > 3)
        return -1;
    int n = 0;
    for (size_t i = 2; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return -1;
        n = n * 10 + (key[i] - '0');
    }
    return n < limit ? n : -1;
}

} // namespace kv
