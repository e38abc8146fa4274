#pragma once
// The update server's reply: 8-bit text of name=value lines, each line ending in CR LF, LF or CR.
// Names compare without regard to letter case and the first line of a name wins. The reply comes
// from the network, so nothing here trusts it: the page it offers is opened only when it is a plain
// absolute web address.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace recorder {

// A reply larger than this is no update reply; the download stops there.
inline constexpr std::size_t kMaxUpdateReplySize = 16 * 1024;

class TUpdateReply {
public:
    explicit TUpdateReply(const std::string& body);

    // The value after the first "=" of the first line so named; `found` tells a missing line from an
    // empty value.
    std::string Value(const std::string& name, bool* found = nullptr) const;
    // The "magicword" line is present and equals the product's word without regard to case. It only
    // checks that the reply is an update reply of this product, not who sent it.
    bool MagicWordMatches(const std::string& magicWord) const;
    // "Result" as a decimal number; missing or not a number gives 0.
    int Result() const;
    const std::vector<std::pair<std::string, std::string>>& Lines() const { return m_lines; }

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

// An absolute http or https address with a host, and no quote, blank or control character that
// could break out of the one command-line argument it is handed over as.
bool IsSafeBrowserUrl(const std::string& url);

}  // namespace recorder
