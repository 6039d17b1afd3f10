/*
 * Parses lsar's JSON listing with Json, a cursor that reads strings, whole-number scalars and
 * skipped values, each reader returning false at the first fault. ObjectMembers walks an object's
 * keys and hands each one to a callback that must read the value itself. ReadLsarListing uses it
 * at two levels: at the top it skips every key but lsarContents; inside that array it reads each
 * member object's name, index and flags, passes the other fields over, and calls visit with what
 * it found.
 */
#include "pcbadd/lsar_listing.h"

#include <string>

namespace {

// A cursor over the JSON text; every reader returns false at a fault.
class Json {
 public:
  explicit Json(std::string_view text) : text_(text) {}

  // Consume skips blanks and takes |c| only when it comes next; Next only looks and leaves the
  // cursor where it was.
  bool Consume(char c) {
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool Next(char c) {
    SkipBlanks();
    return at_ < text_.size() && text_[at_] == c;
  }

  // A string; "\u" escapes beyond ASCII become the byte 0x80, which no
  // name looked for holds.
  bool String(std::string* out) {
    out->clear();
    if (!Consume('"')) return false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char escaped = text_[at_++];
      switch (escaped) {
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case 'u': {
          // The four hex digits must all be there; a text that ends sooner is a fault.
          if (at_ + 4 > text_.size()) return false;
          unsigned value = 0;
          for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
          }
          out->push_back(value < 0x80 ? static_cast<char>(value) : '\x80');
          break;
        }
        default:
          out->push_back(escaped);  // '"', '\\', '/'
      }
    }
    // The text ended before the closing quote.
    return false;
  }

  // A number, true, false or null, as a whole number: true is 1, false and
  // null 0, a fraction its whole part.
  bool Scalar(int64_t* value) {
    SkipBlanks();
    // The word runs up to the next comma, closing bracket or blank, and its letters decide the
    // value.
    const size_t start = at_;
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']' &&
           !IsBlank(text_[at_]))
      ++at_;
    const std::string_view word = text_.substr(start, at_ - start);
    if (word == "true") return *value = 1, true;
    if (word == "false" || word == "null") return *value = 0, true;
    size_t i = word.substr(0, 1) == "-" ? 1 : 0;
    // After an optional '-', a digit must come first: a stray letter or an empty word is no
    // scalar.
    if (i >= word.size() || word[i] < '0' || word[i] > '9') return false;
    int64_t number = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
      // Digits stop being added once the number reaches 2^56, so a long run cannot overflow
      // int64_t. Reading stops at the first non-digit, so "12.5" gives 12 and "-3" gives -3.
      if (number < (int64_t{1} << 56)) number = number * 10 + (word[i] - '0');
    }
    *value = word[0] == '-' ? -number : number;
    return true;
  }

  // Any value, nested ones included, without recursion: |closers| holds
  // the brackets still open.
  bool Skip() {
    // E.g. {"a":[1,2]} pushes '}' and then ']', pops them in that order, and returns once closers
    // is empty; a lone string or scalar is read once and the loop ends at once.
    std::string ignored;
    std::string closers;
    do {
      SkipBlanks();
      if (at_ >= text_.size()) return false;
      const char c = text_[at_];
      if (c == '{' || c == '[') {
        closers.push_back(c == '{' ? '}' : ']');
        ++at_;
      } else if (c == '}' || c == ']') {
        // A closer that does not match the innermost open bracket is a fault.
        if (closers.empty() || closers.back() != c) return false;
        closers.pop_back();
        ++at_;
      } else if (c == ',' || c == ':') {
        // A comma or colon outside every bracket is not part of a single value.
        if (closers.empty()) return false;
        ++at_;
      } else if (c == '"') {
        if (!String(&ignored)) return false;
      } else {
        int64_t number;
        if (!Scalar(&number)) return false;
      }
    } while (!closers.empty());
    return true;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }

  std::string_view text_;
  // Only ever moves forward through text_.
  size_t at_ = 0;
};

// The members of a JSON object, each key handed to |value| with the
// cursor at its value, which |value| reads.
bool ObjectMembers(Json& json, const std::function<bool(const std::string&)>& value) {
  if (!json.Consume('{')) return false;
  // An empty object calls |value| for no key.
  if (json.Consume('}')) return true;
  std::string key;
  do {
    // |value| must consume the whole value and leave the cursor at the following comma or closing
    // brace.
    if (!json.String(&key) || !json.Consume(':') || !value(key)) return false;
  } while (json.Consume(','));
  return json.Consume('}');
}

}  // namespace

// Any key of the top-level object other than lsarContents is skipped whole; lsarContents must be
// an array of objects, each giving one LsarMember.
bool ReadLsarListing(std::string_view text, const std::function<void(const LsarMember&)>& visit) {
  Json json(text);
  // found.name is a view into this string, and the string is cleared for each member, so a name
  // stays valid only during its own visit call.
  std::string name;
  auto member = [&](const std::string& key) {
    if (key != "lsarContents") return json.Skip();
    if (!json.Consume('[')) return false;
    if (json.Consume(']')) return true;
    do {
      // A fresh LsarMember for each element, so a member without XADIndex keeps index -1 and its
      // flags stay false.
      LsarMember found;
      name.clear();
      const bool read = ObjectMembers(json, [&](const std::string& field) {
        int64_t number = 0;
        if (field == "XADFileName") return json.String(&name);
        if (field == "XADIndex" || field == "XADIsEncrypted" || field == "XADIsDirectory" ||
            field == "XADIsLink") {
          // An index or flag given as a string, object or array is passed over, and the member
          // keeps its default.
          if (json.Next('"') || json.Next('{') || json.Next('[')) return json.Skip();
          if (!json.Scalar(&number)) return false;
          if (field == "XADIndex") found.index = number;
          // A flag counts as set for any nonzero value, such as true or 1.
          if (field == "XADIsEncrypted") found.encrypted = number != 0;
          if (field == "XADIsDirectory") found.directory = number != 0;
          if (field == "XADIsLink") found.link = number != 0;
          return true;
        }
        return json.Skip();
      });
      // A fault in one member ends the whole read, after the members before it have been visited.
      if (!read) return false;
      found.name = name;
      visit(found);
    } while (json.Consume(','));
    return json.Consume(']');
  };
  return ObjectMembers(json, member);
}
