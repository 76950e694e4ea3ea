/*
 * Turns the text of an XML property list into a flat map of strings. The parser walks the text
 * once with a single cursor and builds a tree of elements by recursive descent; readDict then
 * finds the dictionary in that tree and pairs each key with the element right after it. Failure
 * travels upward as a null element or a false result, and the functions that skip markup also
 * clear a shared flag that is checked at the end. The strings are copied out of the text, so the
 * result doesn't depend on it afterwards.
 */
#include "plist_reader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng::plist {

namespace {

// A node owns its children and keeps them in document order, which readDict relies on to match
// keys with values.
struct Element {
    std::string name;
    std::string text;  // the first run of character data inside, entities resolved
    bool hasText = false;
    std::vector<std::unique_ptr<Element>> children;
};

// Deep enough for any property list; a file nested deeper is not one of ours.
constexpr int kMaxDepth = 64;

// Works on a view, so the text must stay alive until document() has returned. One parser reads one
// document, as the cursor is not set back.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    // The document's root element, or nothing when the text is not well-formed.
    std::unique_ptr<Element> document() {
        std::unique_ptr<Element> root;
        // skipMisc() returns false both at the end of the text and after a failure; ok_ tells the
        // two apart below. A text without an element leaves root null, which also means failure.
        while (skipMisc()) {
            if (root || !at("<")) return nullptr;  // one root element, no stray text
            root = element(0);
            if (!root) return nullptr;
        }
        return ok_ ? std::move(root) : nullptr;
    }

private:
    // The cursor may stand at the end of the text but not past it: substr throws beyond that. At
    // the end the view is empty and matches no mark.
    bool at(std::string_view t) const { return s_.substr(i_, t.size()) == t; }
    // Moves to just after the next t. When there is none, the cursor stays and ok_ remains false
    // for good.
    bool skipPast(std::string_view t) {
        size_t j = s_.find(t, i_);
        if (j == std::string_view::npos) return ok_ = false;
        i_ = j + t.size();
        return true;
    }
    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Skips space, declarations, comments and the document type; false at the end of the text.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (!ok_ || i_ >= s_.size()) return false;
            if (at("<?")) skipPast("?>");
            else if (at("<!--")) skipPast("-->");
            else if (at("<!DOCTYPE")) skipDoctype();
            else return true;
        }
    }
    void skipDoctype() {
        // A document type may hold an internal subset in brackets.
        int brackets = 0;
        for (; i_ < s_.size(); ++i_) {
            char c = s_[i_];
            if (c == '[') ++brackets;
            else if (c == ']') --brackets;
            else if (c == '>' && brackets <= 0) {
                ++i_;
                return;
            }
        }
        ok_ = false;
    }

    // Reads up to a space, '/', '>' or '=' and may return an empty name, which the callers refuse.
    std::string name() {
        size_t start = i_;
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>' || c == '=') break;
            ++i_;
        }
        return std::string(s_.substr(start, i_ - start));
    }

    // Expects the cursor on '<' and leaves it after the element's end. The root has depth 0, so
    // depth 64 is still read and 65 is refused, which bounds the recursion.
    std::unique_ptr<Element> element(int depth) {
        if (depth > kMaxDepth) return nullptr;
        ++i_;  // '<'
        auto e = std::make_unique<Element>();
        e->name = name();
        if (e->name.empty()) return nullptr;
        // Attributes are not needed; they are only stepped over, quotes and all.
        for (;;) {
            skipSpace();
            if (i_ >= s_.size()) return nullptr;
            // An empty element such as <true/> ends here, without text or children.
            if (at("/>")) {
                i_ += 2;
                return e;
            }
            if (s_[i_] == '>') {
                ++i_;
                break;
            }
            // The name stops at a space or '=', so both a="b" and a = "b" pass.
            if (name().empty() || (skipSpace(), !at("="))) return nullptr;
            ++i_;
            skipSpace();
            if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return nullptr;
            char quote = s_[i_++];
            // Searching for the same quote that opened the value keeps a '>' or the other quote
            // inside it from ending the tag.
            size_t end = s_.find(quote, i_);
            if (end == std::string_view::npos) return nullptr;
            i_ = end + 1;
        }
        // Content up to the matching end tag.
        std::string run;
        // Keeps the first run that is not blank, untrimmed: a<b/>c gives "a", while the
        // indentation before a child is thrown away and leaves room for later text.
        auto endRun = [&] {
            bool blank = run.find_first_not_of(" \t\r\n") == std::string::npos;
            if (!run.empty() && !blank && !e->hasText) {
                e->text = run;
                e->hasText = true;
            }
            run.clear();
        };
        for (;;) {
            if (i_ >= s_.size()) return nullptr;
            if (at("</")) {
                endRun();
                i_ += 2;
                if (name() != e->name) return nullptr;
                skipSpace();
                if (!at(">")) return nullptr;
                ++i_;
                return e;
            }
            if (at("<!--")) {
                if (!skipPast("-->")) return nullptr;
            } else if (at("<![CDATA[")) {
                // Steps over the nine characters of the opening mark. What follows is taken
                // literally, so '&' and '<' have no meaning in it.
                i_ += 9;
                size_t end = s_.find("]]>", i_);
                if (end == std::string_view::npos) return nullptr;
                run.append(s_.substr(i_, end - i_));
                i_ = end + 3;
            } else if (at("<?")) {
                if (!skipPast("?>")) return nullptr;
            } else if (s_[i_] == '<') {
                endRun();
                auto child = element(depth + 1);
                if (!child) return nullptr;
                e->children.push_back(std::move(child));
            } else if (s_[i_] == '&') {
                if (!entity(run)) return nullptr;
            } else {
                run += s_[i_++];
            }
        }
    }

    // Resolves the reference at the cursor straight into the run, so &lt; becomes text and can't
    // open a tag. The semicolon must come within 12 characters of the '&', so a stray '&' does not
    // swallow a long stretch; any unknown name fails the document.
    bool entity(std::string& out) {
        size_t end = s_.find(';', i_);
        if (end == std::string_view::npos || end - i_ > 12) return false;
        std::string_view ref = s_.substr(i_ + 1, end - i_ - 1);
        i_ = end + 1;
        if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "amp") out += '&';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') return codePoint(ref.substr(1), out);
        else return false;
        return true;
    }

    // Appends a numeric reference as UTF-8. For "xE9" the base is 16 and cp is 0xE9, which gives
    // the bytes 0xC3 0xA9.
    static bool codePoint(std::string_view digits, std::string& out) {
        int base = 10;
        if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty()) return false;
        uint32_t cp = 0;
        for (char c : digits) {
            int v = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (v < 0) return false;
            cp = cp * uint32_t(base) + uint32_t(v);
            // Checked after every digit, so cp can't overflow however many digits there are: at
            // most 0x10FFFF * 16 + 15 fits in 32 bits.
            if (cp > 0x10FFFF) return false;
        }
        // UTF-8
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
    bool ok_ = true;
};

// The first direct child of that name, still owned by e; deeper levels are not searched.
const Element* child(const Element& e, std::string_view name) {
    for (const auto& c : e.children)
        if (c->name == name) return c.get();
    return nullptr;
}

}  // namespace

// <key>n</key><integer>5</integer> becomes "n" -> "5". When a key comes twice, the later value
// wins.
std::optional<std::map<std::string, std::string>> readDict(std::string_view xml) {
    std::unique_ptr<Element> root = Parser(xml).document();
    if (!root) return std::nullopt;
    // A bare dict is accepted as the root too. The pointer leads into root, which has to outlive
    // the loop.
    const Element* dict = root->name == "plist" ? child(*root, "dict") : root->name == "dict" ? root.get() : nullptr;
    if (!dict) return std::nullopt;
    std::map<std::string, std::string> out;
    const auto& kids = dict->children;
    for (size_t k = 0; k < kids.size(); ++k) {
        if (kids[k]->name != "key") continue;
        if (k + 1 >= kids.size()) break;  // a last key without a value
        const Element& value = *kids[k + 1];
        if (value.name == "true" || value.name == "false") out[kids[k]->text] = value.name == "true" ? "1" : "0";
        else out[kids[k]->text] = value.text;
    }
    return out;
}

}  // namespace eng::plist
