// Reads the old form-description text by recursive descent over a small tokenizer.
#include "platform/forms/form_reader.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace forms {
namespace {

// Turns description text into a tree of ObjectDescription in one pass, with a single token of
// lookahead. The Tokenizer skips white space, counts lines and cuts out the next token on request;
// the Parser picks a rule by its current token and advances once that token is accepted. Nested
// objects are read by recursion, one call for each level. Both throw std::runtime_error with a
// line number, so a partly read tree is not returned.
enum class TokenKind { Word, Integer, String, Symbol, EndOfText };

struct Token {
  TokenKind Kind = TokenKind::EndOfText;
  std::string Text;  // the word, the digits, the unquoted string or the symbol
  int Line = 1;
};

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordPart(char c) { return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  Token Next() {
    SkipSpace();
    Token token;
    // Taken after the white space is skipped, so the token carries the line it starts on, not the
    // one where the previous token ended.
    token.Line = line_;
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (IsWordStart(c)) {
      token.Kind = TokenKind::Word;
      // A dot continues a word, which makes Font.Name a single token and so a single property
      // name.
      token.Text = TakeWhile([](char d) { return IsWordPart(d) || d == '.'; });
    } else if (IsDigit(c) || (c == '-' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
      token.Kind = TokenKind::Integer;
      // The first character is taken unchecked because it may be a minus sign, which IsDigit
      // refuses: -13 becomes one token. A minus with no digit right after it is an unexpected
      // character.
      token.Text = text_[pos_++];
      token.Text += TakeWhile(IsDigit);
    } else if (c == '\'') {
      token.Kind = TokenKind::String;
      token.Text = QuotedString();
    } else if (c == ':' || c == '=' || c == '[' || c == ']' || c == ',') {
      token.Kind = TokenKind::Symbol;
      token.Text = text_[pos_++];
    } else {
      throw std::runtime_error("form description, line " + std::to_string(line_) +
                               ": unexpected character '" + std::string(1, c) + "'");
    }
    return token;
  }

 private:
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  template <class Predicate>
  std::string TakeWhile(Predicate part) {
    const size_t start = pos_;
    while (pos_ < text_.size() && part(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // 'It''s' holds one quote; the bytes between the quotes are kept as they are (UTF-8).
  std::string QuotedString() {
    std::string value;
    ++pos_;
    // A string has to close on its own line, so a forgotten quote is reported there and does not
    // swallow the lines below.
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      if (text_[pos_] == '\'') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          value += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        return value;
      }
      value += text_[pos_++];
    }
    throw std::runtime_error("form description, line " + std::to_string(line_) +
                             ": unterminated string");
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  // Reads the first token at once, since the rules expect current_ to hold the next token not yet
  // accepted.
  explicit Parser(std::string_view text) : tokens_(text) { Advance(); }

  ObjectDescription Document() {
    ObjectDescription root = Object();
    if (current_.Kind != TokenKind::EndOfText) Fail("the end of the text after the last 'end'");
    return root;
  }

 private:
  ObjectDescription Object() {
    if (!IsWord("object")) Fail("'object'");
    ObjectDescription object;
    object.Line = current_.Line;
    Advance();
    object.Name = ExpectWord("the object's name");
    ExpectSymbol(":");
    object.ClassName = ExpectWord("the object's class");
    while (!IsWord("end")) {
      // Tested before the general word case, because `object` is itself a word and would be read
      // as a property name. Properties and children may alternate in the text but go to separate
      // lists, each in its own order.
      if (IsWord("object")) {
        object.Children.push_back(Object());
      } else if (current_.Kind == TokenKind::Word) {
        object.Properties.push_back(Property());
      } else {
        Fail("a property, an object or 'end'");
      }
    }
    Advance();
    return object;
  }

  PropertyDescription Property() {
    PropertyDescription property;
    property.Line = current_.Line;
    property.Name = ExpectWord("a property name");
    ExpectSymbol("=");
    property.Value = Value();
    return property;
  }

  PropertyValue Value() {
    // A copy, because Advance() replaces current_ before the text is converted.
    const Token token = current_;
    switch (token.Kind) {
      case TokenKind::Integer: {
        Advance();
        int64_t number = 0;
        const char* end = token.Text.data() + token.Text.size();
        const auto [ptr, error] = std::from_chars(token.Text.data(), end, number);
        // from_chars reports overflow instead of wrapping, so 9223372036854775808 fails here. The
        // saved token is passed along because current_ is already the one after the number.
        if (error != std::errc() || ptr != end) Fail("a number that fits in 64 bits", token);
        return number;
      }
      case TokenKind::String:
        Advance();
        return token.Text;
      case TokenKind::Word:
        // Without this, a property with its value missing just before `end` would take the keyword
        // as its value, and the object would lose its end.
        if (IsWord("end") || IsWord("object")) break;
        Advance();
        if (SameName(token.Text, "True")) return true;
        if (SameName(token.Text, "False")) return false;
        return Identifier{token.Text};
      case TokenKind::Symbol:
        if (token.Text == "[") return Set();
        break;
      case TokenKind::EndOfText:
        break;
    }
    Fail("a value");
  }

  // Starts with '[' as the current token and leaves the one after ']' current. A comma must be
  // followed by another word, so [fsBold,] fails.
  IdentifierSet Set() {
    IdentifierSet set;
    Advance();
    if (IsSymbol("]")) {
      Advance();
      return set;
    }
    for (;;) {
      set.Names.push_back(ExpectWord("a set element"));
      if (IsSymbol("]")) break;
      ExpectSymbol(",");
    }
    Advance();
    return set;
  }

  bool IsWord(std::string_view word) const {
    return current_.Kind == TokenKind::Word && SameName(current_.Text, word);
  }
  bool IsSymbol(std::string_view symbol) const {
    return current_.Kind == TokenKind::Symbol && current_.Text == symbol;
  }

  std::string ExpectWord(std::string_view what) {
    if (current_.Kind != TokenKind::Word) Fail(what);
    std::string word = current_.Text;
    Advance();
    return word;
  }

  void ExpectSymbol(std::string_view symbol) {
    if (!IsSymbol(symbol)) Fail("'" + std::string(symbol) + "'");
    Advance();
  }

  [[noreturn]] void Fail(std::string_view expected) const { Fail(expected, current_); }
  [[noreturn]] static void Fail(std::string_view expected, const Token& found) {
    const std::string seen =
        found.Kind == TokenKind::EndOfText ? "the end of the text" : "'" + found.Text + "'";
    throw std::runtime_error("form description, line " + std::to_string(found.Line) +
                             ": expected " + std::string(expected) + ", found " + seen);
  }

  void Advance() { current_ = tokens_.Next(); }

  Tokenizer tokens_;
  Token current_;
};

}  // namespace

// Equal lengths are required first, which keeps the index within both names. Bytes are then
// compared one by one in lower case, so font.name matches Font.Name.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

ObjectDescription ReadFormDescription(std::string_view text) { return Parser(text).Document(); }

}  // namespace forms
