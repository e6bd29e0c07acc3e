// Edit formats: parsing, output editing, input conversion, list-directed input.
//
// Conventions of this run time (those of the classic 32-bit Fortran run time
// the suite's files were written with):
// - No zero is written before the decimal point of a value below 1, neither
//   in F nor in E or G: F8.3 of 0.5 is "    .500", G15.7 of 0.05 is
//   "   .5000000E-01".
// - G uses fixed-point form F(w-4).(d-k) followed by 4 blanks when the value
//   rounded to d digits is 0.1 <= |x| < 10**d (k its number of integer
//   digits), else Ew.d; zero is written in the E form.
// - A negative value that rounds to all zero digits is written without sign.
// - Numeric input: blanks in a field are ignored (BN) unless BZ is given; an
//   all-blank field reads 0; a comma ends a numeric field early; a real field
//   without a typed decimal point has d implied decimals (F8.3 of "12345" is
//   12.345). Short records are padded with blanks.
#include "platform/records/format_io.h"

#include <cctype>
#include <climits>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::format_io {
namespace {

// Bounds of a statement, whatever a format built at run time asks for: no
// record grows beyond max_record_length characters (ios::record_too_long),
// no repeat count, width or decimal count above max_format_number is read
// (ios::bad_format), and one statement executes at most max_control_steps
// edits that take no item (a nest of repeated groups of positioning or
// literals; ios::bad_format), so that a hostile format neither exhausts the
// memory nor holds the program up.
constexpr std::size_t max_record_length = 1 << 20;
constexpr int max_format_number = 100000;
constexpr long max_control_steps = 10'000'000;

// ---------------------------------------------------------------- parsing

struct Edit {
  char code = 0;  // I F E D G A L X T < (TL) > (TR) / : ' (literal) N (BN) Z (BZ) S (S, SS) P (SP)
  int w = -1, d = -1, m = -1, e = -1;
  std::string literal;
  bool is_data() const { return std::string_view("IFEDGAL").find(code) != std::string_view::npos; }
};

struct Node {
  int repeat = 1;
  bool group = false;
  Edit edit;
  std::vector<Node> children;
};

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  bool parse(Node& top) {
    skip();
    if (!eat('(')) return false;
    top.group = true;
    // Text after the closing parenthesis is ignored.
    return list(top.children) && !too_large_;
  }

 private:
  void skip() {
    while (p_ < s_.size() && s_[p_] == ' ') ++p_;
  }
  bool eat(char c) {
    skip();
    if (p_ < s_.size() && s_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  char peek() {
    skip();
    return p_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[p_]))) : '\0';
  }
  // A number of the format; -1 when none stands here. A number above
  // max_format_number spoils the whole format.
  int number() {
    skip();
    if (p_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p_]))) return -1;
    int n = 0;
    while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == ' ')) {
      if (s_[p_] != ' ') n = n * 10 + (s_[p_] - '0');
      if (n > max_format_number) {
        too_large_ = true;
        return -1;
      }
      ++p_;
    }
    return n;
  }

  bool list(std::vector<Node>& out) {
    while (true) {
      skip();
      if (p_ >= s_.size()) return false;
      if (eat(')')) return true;
      if (eat(',')) continue;
      Node n;
      if (!element(n)) return false;
      out.push_back(std::move(n));
    }
  }

  bool element(Node& n) {
    int rep = number();
    char c = peek();
    if (c == '(') {
      ++p_;
      n.group = true;
      n.repeat = rep < 0 ? 1 : rep;
      return n.repeat > 0 && list(n.children);
    }
    if (c == '\'' || c == '"') {
      if (rep >= 0) return false;
      ++p_;
      n.edit.code = '\'';
      while (true) {
        if (p_ >= s_.size()) return false;
        if (s_[p_] == c) {
          if (p_ + 1 < s_.size() && s_[p_ + 1] == c) {
            n.edit.literal += c;
            p_ += 2;
            continue;
          }
          ++p_;
          return true;
        }
        n.edit.literal += s_[p_++];
      }
    }
    if (c == 'H' && rep > 0) {  // nH: n characters follow as they stand
      ++p_;
      if (p_ + static_cast<std::size_t>(rep) > s_.size()) return false;
      n.edit.code = '\'';
      n.edit.literal = std::string(s_.substr(p_, static_cast<std::size_t>(rep)));
      p_ += static_cast<std::size_t>(rep);
      return true;
    }
    if (c == '\0') return false;
    ++p_;
    n.repeat = rep < 0 ? 1 : rep;
    if (n.repeat <= 0 && c != 'X') return false;
    Edit& e = n.edit;
    switch (c) {
      case 'I':
        e.code = 'I';
        e.w = number();
        if (eat('.')) {
          e.m = number();
          if (e.m < 0) return false;
        }
        return true;
      case 'F':
      case 'E':
      case 'D':
      case 'G':
        e.code = c;
        e.w = number();
        if (e.w <= 0 || !eat('.')) return false;
        e.d = number();
        if (e.d < 0) return false;
        if (c != 'F' && peek() == 'E') {
          ++p_;
          e.e = number();
          if (e.e <= 0) return false;
        }
        return true;
      case 'A':
        e.code = 'A';
        e.w = number();
        return e.w != 0;
      case 'L':
        e.code = 'L';
        e.w = number();
        return e.w > 0;
      case 'X':  // nX: n blanks / columns skipped
        e.code = 'X';
        e.w = n.repeat;
        n.repeat = 1;
        return e.w >= 0;
      case 'T': {
        char t = peek();
        e.code = 'T';
        if (t == 'L' || t == 'R') {
          ++p_;
          e.code = t == 'L' ? '<' : '>';
        }
        e.w = number();
        return e.w >= 0 && (e.code != 'T' || e.w >= 1) && rep < 0;
      }
      case '/': e.code = '/'; return true;
      case ':': e.code = ':'; return rep < 0;
      case '$':
      case '\\':  // end-of-record suppression of the classic run time: no effect on files here
        e.code = '$';
        return rep < 0;
      case 'B': {
        char t = peek();
        if (t != 'N' && t != 'Z') return false;
        ++p_;
        e.code = t == 'N' ? 'N' : 'Z';
        return rep < 0;
      }
      case 'S': {
        char t = peek();
        e.code = 'S';
        if (t == 'P') {
          ++p_;
          e.code = 'P';
        } else if (t == 'S') {
          ++p_;
        }
        return rep < 0;
      }
      default: return false;
    }
  }

  std::string_view s_;
  std::size_t p_ = 0;
  bool too_large_ = false;
};

// The parsed format of a statement. A program runs the same few formats
// thousands of times (the lines of a drawing, the records of a file), so each
// thread keeps what it parsed; formats built at run time are few, and the
// store is emptied when it grows beyond max_kept_formats. Null for a format
// that does not parse.
constexpr std::size_t max_kept_formats = 256;

struct FormatHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::shared_ptr<const Node> parsed(std::string_view format) {
  thread_local std::unordered_map<std::string, std::shared_ptr<const Node>, FormatHash, std::equal_to<>> kept;
  if (const auto found = kept.find(format); found != kept.end()) return found->second;
  auto top = std::make_shared<Node>();
  std::shared_ptr<const Node> result;
  if (Parser(format).parse(*top)) result = std::move(top);
  if (kept.size() >= max_kept_formats) kept.clear();
  kept.emplace(std::string(format), result);
  return result;
}

// ---------------------------------------------------------------- format driver

constexpr int kStop = INT_MIN;  // items exhausted: the statement ends here

// Walks the format for n items. on_data(edit, item index) handles a data
// descriptor, on_control(edit) the others, on_next_record() the change of
// record at format reversion.
class Driver {
 public:
  Driver(const Node& top, std::size_t n, std::function<int(const Edit&, std::size_t)> on_data,
         std::function<int(const Edit&)> on_control, std::function<int()> on_next_record)
      : top_(top),
        n_(n),
        data_(std::move(on_data)),
        control_(std::move(on_control)),
        next_(std::move(on_next_record)) {}

  int run() {
    // Reversion restarts at the last group of the top level (with its
    // repeat count) and runs to the end of the format.
    std::size_t reversion = 0;
    for (std::size_t i = 0; i < top_.children.size(); ++i)
      if (top_.children[i].group) reversion = i;
    std::size_t from = 0;
    while (true) {
      std::size_t before = item_;
      int rc = list(top_.children, from);
      if (rc == kStop) return ios::ok;
      if (rc != ios::ok) return rc;
      if (item_ >= n_) return ios::ok;
      if (item_ == before) return ios::bad_format;  // no data descriptor for the remaining items
      rc = next_();
      if (rc != ios::ok) return rc;
      from = reversion;
    }
  }

 private:
  int list(const std::vector<Node>& nodes, std::size_t from) {
    for (std::size_t i = from; i < nodes.size(); ++i) {
      const Node& node = nodes[i];
      for (int r = 0; r < node.repeat; ++r) {
        int rc = ios::ok;
        if (node.group) {
          rc = list(node.children, 0);
        } else if (node.edit.is_data()) {
          if (item_ >= n_) return kStop;
          rc = data_(node.edit, item_++);
        } else if (++control_steps_ > max_control_steps) {
          return ios::bad_format;
        } else if (node.edit.code == ':') {
          if (item_ >= n_) return kStop;
        } else {
          rc = control_(node.edit);
        }
        if (rc != ios::ok) return rc;
      }
    }
    return ios::ok;
  }

  const Node& top_;
  std::size_t n_;
  std::size_t item_ = 0;
  long control_steps_ = 0;
  std::function<int(const Edit&, std::size_t)> data_;
  std::function<int(const Edit&)> control_;
  std::function<int()> next_;
};

// ---------------------------------------------------------------- output editing

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string right_justify(const std::string& s, int w) {
  if (w < 0) return s;
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

bool all_zero_digits(const std::string& s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

std::string sign_of(double value, const std::string& digits, bool plus) {
  if (std::signbit(value) && !all_zero_digits(digits)) return "-";
  return plus ? "+" : "";
}

// Decimal rounding half away from zero, on the exact decimal expansion of
// the binary value (std::to_chars with a precision prints it exactly, as
// printf does; 30 guard digits decide).
// digits: a string of decimal digits; keep: how many stay. Returns true when
// the carry ran out of the front (a new leading "1").
bool round_digits(std::string& digits, std::size_t keep) {
  bool up = keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  digits.insert(0, 1, '1');
  return true;
}

// A buffer for the printed digits: on the stack for the usual widths, on
// the heap for a format that asks for more decimals.
class DigitBuffer {
 public:
  explicit DigitBuffer(std::size_t size) : size_(size) {
    if (size_ > sizeof local_) heap_.resize(size_);
  }
  char* data() { return size_ > sizeof local_ ? heap_.data() : local_; }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_;
  char local_[512];
  std::vector<char> heap_;
};

// Digits of |value| in fixed form with d decimals, without a leading zero.
std::string fixed_digits(double a, int d) {
  DigitBuffer buf(static_cast<std::size_t>(d) + 400);
  const std::to_chars_result printed =
      std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, d + 30);
  const std::string_view s(buf.data(), static_cast<std::size_t>(printed.ptr - buf.data()));
  const std::size_t point = s.find('.');
  std::string digits;
  digits.reserve(s.size());
  digits.append(s.substr(0, point)).append(s.substr(point + 1));
  std::size_t int_digits = point;
  if (round_digits(digits, int_digits + static_cast<std::size_t>(d))) ++int_digits;
  std::string_view ip = std::string_view(digits).substr(0, int_digits);
  const std::string_view fp = std::string_view(digits).substr(int_digits);
  const std::size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string_view::npos ? std::string_view() : ip.substr(nz);
  std::string out;
  out.reserve(ip.size() + fp.size() + 2);
  if (ip.empty() && d == 0) out = "0";
  else out = ip;
  out += '.';
  out += fp;
  return out;
}

// Mantissa digits (d of them) and exponent k of |value| = 0.ddd * 10**k.
void exponent_parts(double a, int d, std::string& mantissa, int& k) {
  if (a == 0.0) {
    mantissa.assign(static_cast<std::size_t>(d), '0');
    k = 0;
    return;
  }
  // d + 30 digits after the point, the leading digit, point, sign and
  // exponent of up to three digits.
  DigitBuffer buf(static_cast<std::size_t>(d) + 40);
  const std::to_chars_result printed =
      std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, d + 30);
  const std::string_view s(buf.data(), static_cast<std::size_t>(printed.ptr - buf.data()));  // d.ddd...e+XX
  const std::size_t epos = s.find('e');
  std::string digits;
  digits.reserve(epos);
  digits.push_back(s[0]);
  digits.append(s.substr(2, epos - 2));
  // The exponent: "e", its sign, its digits.
  int exponent = 0;
  for (std::size_t i = epos + 2; i < s.size(); ++i) exponent = exponent * 10 + (s[i] - '0');
  k = (s[epos + 1] == '-' ? -exponent : exponent) + 1;
  if (round_digits(digits, static_cast<std::size_t>(d))) {
    digits.pop_back();
    ++k;
  }
  mantissa = std::move(digits);
}

std::string non_finite(double value, int w) {
  std::string s = std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  return right_justify(s, w);
}

}  // namespace

std::string edit_integer(long long value, int w, int m, bool plus) {
  unsigned long long a =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(a);
  if (m >= 0) {
    if (m == 0 && value == 0) digits.clear();
    else if (static_cast<int>(digits.size()) < m) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  }
  std::string s = (value < 0 ? "-" : (plus ? "+" : "")) + digits;
  return right_justify(s, w);
}

std::string edit_fixed(double value, int w, int d, bool plus) {
  if (!std::isfinite(value)) return non_finite(value, w);
  std::string digits = fixed_digits(std::fabs(value), d);
  return right_justify(sign_of(value, digits, plus) + digits, w);
}

std::string edit_exponent(double value, int w, int d, int e, char letter, bool plus) {
  if (!std::isfinite(value)) return non_finite(value, w);
  std::string mantissa;
  int k = 0;
  exponent_parts(std::fabs(value), d, mantissa, k);
  if (value == 0.0) k = 0;
  int ak = k < 0 ? -k : k;
  std::string exp;
  if (e > 0) {
    std::string ed = std::to_string(ak);
    if (static_cast<int>(ed.size()) > e) return stars(w);
    exp = std::string(1, letter) + (k < 0 ? "-" : "+") + std::string(static_cast<std::size_t>(e) - ed.size(), '0') + ed;
  } else if (ak <= 99) {
    exp = std::string(1, letter) + (k < 0 ? "-" : "+") + (ak < 10 ? "0" : "") + std::to_string(ak);
  } else if (ak <= 999) {
    exp = std::string(k < 0 ? "-" : "+") + std::to_string(ak);
  } else {
    return stars(w);
  }
  std::string body = "." + mantissa + exp;
  return right_justify(sign_of(value, mantissa, plus) + body, w);
}

std::string edit_general(double value, int w, int d, int e, bool plus) {
  if (!std::isfinite(value)) return non_finite(value, w);
  double a = std::fabs(value);
  if (a != 0.0 && d > 0) {
    std::string mantissa;
    int k = 0;
    exponent_parts(a, d, mantissa, k);
    if (k >= 0 && k <= d) {
      int blanks = e > 0 ? e + 2 : 4;
      if (w <= blanks) return stars(w);  // no column left for the number itself
      std::string f = edit_fixed(value, w - blanks, d - k, plus);
      if (f.find('*') != std::string::npos) return stars(w);
      return f + std::string(static_cast<std::size_t>(blanks), ' ');
    }
  }
  return edit_exponent(value, w, d, e, 'E', plus);
}

namespace {

struct OutState {
  std::string record;
  std::size_t pos = 0;
  bool plus = false;

  int put(std::string_view s) {
    if (pos + s.size() > max_record_length) return ios::record_too_long;
    if (record.size() < pos + s.size()) record.resize(pos + s.size(), ' ');
    record.replace(pos, s.size(), s);
    pos += s.size();
    return ios::ok;
  }
};

template <class T>
bool get_real(const OutItem::Value& v, double& out) {
  if (const T* p = std::get_if<T>(&v)) {
    out = static_cast<double>(*p);
    return true;
  }
  return false;
}

int edit_out(const Edit& e, const OutItem& item, OutState& st) {
  const OutItem::Value& v = item.value();
  const std::string_view* text = std::get_if<std::string_view>(&v);
  bool is_int = std::holds_alternative<std::int16_t>(v) || std::holds_alternative<std::int32_t>(v);
  long long iv = 0;
  if (const auto* p = std::get_if<std::int16_t>(&v)) iv = *p;
  if (const auto* p = std::get_if<std::int32_t>(&v)) iv = *p;
  double rv = 0.0;
  bool is_real = get_real<float>(v, rv) || get_real<double>(v, rv);
  switch (e.code) {
    case 'A': {
      if (!text) return ios::bad_item_kind;
      if (e.w < 0) return st.put(*text);
      if (static_cast<std::size_t>(e.w) >= text->size())
        return st.put(std::string(static_cast<std::size_t>(e.w) - text->size(), ' ') + std::string(*text));
      return st.put(text->substr(0, static_cast<std::size_t>(e.w)));
    }
    case 'I':
      if (!is_int) return ios::bad_item_kind;
      return st.put(edit_integer(iv, e.w < 0 ? -1 : e.w, e.m, st.plus));
    case 'G':
      if (is_int) return st.put(edit_integer(iv, e.w, -1, st.plus));
      if (!is_real) return ios::bad_item_kind;
      return st.put(edit_general(rv, e.w, e.d, e.e, st.plus));
    case 'F':
      if (!is_real) return ios::bad_item_kind;
      return st.put(edit_fixed(rv, e.w, e.d, st.plus));
    case 'E':
    case 'D':
      if (!is_real) return ios::bad_item_kind;
      return st.put(edit_exponent(rv, e.w, e.d, e.e, e.code, st.plus));
    case 'L':
      if (!is_int) return ios::bad_item_kind;
      return st.put(std::string(static_cast<std::size_t>(e.w - 1), ' ') + (iv != 0 ? "T" : "F"));
    default: return ios::bad_format;
  }
}

// Position control shared by output and input: X, T, TL, TR.
void move(const Edit& e, std::size_t& pos) {
  switch (e.code) {
    case 'X':
    case '>': pos += static_cast<std::size_t>(e.w); break;
    case '<': pos = pos > static_cast<std::size_t>(e.w) ? pos - static_cast<std::size_t>(e.w) : 0; break;
    case 'T': pos = static_cast<std::size_t>(e.w - 1); break;
    default: break;
  }
}

// ---------------------------------------------------------------- input conversion

// The characters of a numeric field as the conversion sees them.
std::string numeric_field(std::string_view field, bool bz) {
  std::size_t begin = 0;
  while (begin < field.size() && (field[begin] == ' ' || field[begin] == '\t')) ++begin;
  std::string s;
  for (std::size_t i = begin; i < field.size(); ++i) {
    char c = field[i];
    if (c == ' ' || c == '\t') {
      if (bz) s += '0';
    } else {
      s += c;
    }
  }
  return s;
}

int to_integer(const std::string& s, long long& out) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return ios::bad_number;
    v = v * 10 + (s[i] - '0');
    if (v > 4294967296LL) return ios::number_out_of_range;
  }
  out = neg ? -v : v;
  return ios::ok;
}

// A real field: [sign] digits [. digits] [exponent], exponent E/D/Q with an
// optional sign, or a bare sign. Without a point d decimals are implied.
int to_real(const std::string& s, int d, double& out) {
  std::size_t i = 0;
  std::string mant;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  bool point = false;
  int frac = 0;
  bool any = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      mant += c;
      any = true;
      if (point) ++frac;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  long long exp = 0;
  if (i < s.size()) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (c == 'E' || c == 'D' || c == 'Q') ++i;
    else if (c != '+' && c != '-') return ios::bad_number;
    std::string es = s.substr(i);
    if (es.empty() || es == "+" || es == "-") return ios::bad_number;
    if (to_integer(es, exp) != ios::ok) return ios::bad_number;
    if (!any) return ios::bad_number;
  }
  if (!any) {
    if (point) return ios::bad_number;
    out = 0.0;
    return ios::ok;
  }
  long long scale = exp - frac - (point ? 0 : (d > 0 ? d : 0));
  std::string text = mant + "e" + std::to_string(scale);
  out = std::strtod(text.c_str(), nullptr);
  if (neg) out = -out;
  return ios::ok;
}

int store_integer(long long v, const InItem& item) {
  const InItem::Target& t = item.target();
  if (auto* p = std::get_if<std::int16_t*>(&t)) {
    if (v < -32768 || v > 32767) return ios::number_out_of_range;
    **p = static_cast<std::int16_t>(v);
    return ios::ok;
  }
  if (auto* p = std::get_if<std::int32_t*>(&t)) {
    if (v < INT32_MIN || v > INT32_MAX) return ios::number_out_of_range;
    **p = static_cast<std::int32_t>(v);
    return ios::ok;
  }
  return ios::bad_item_kind;
}

int store_real(double v, const InItem& item) {
  const InItem::Target& t = item.target();
  if (auto* p = std::get_if<float*>(&t)) {
    **p = static_cast<float>(v);
    return ios::ok;
  }
  if (auto* p = std::get_if<double*>(&t)) {
    **p = v;
    return ios::ok;
  }
  return ios::bad_item_kind;
}

bool is_integer_item(const InItem& item) {
  return std::holds_alternative<std::int16_t*>(item.target()) || std::holds_alternative<std::int32_t*>(item.target());
}
bool is_real_item(const InItem& item) {
  return std::holds_alternative<float*>(item.target()) || std::holds_alternative<double*>(item.target());
}

// Declared length of a text item; -1 for an empty std::string (takes what comes).
long text_length(const InItem& item) {
  const InItem::Target& t = item.target();
  if (auto* p = std::get_if<std::string*>(&t)) return (*p)->empty() ? -1 : static_cast<long>((*p)->size());
  if (auto* p = std::get_if<TextSpan>(&t)) return static_cast<long>(p->length);
  return -2;
}

// Stores a text, blank-padded or cut to the declared length.
void store_text(std::string_view s, const InItem& item, bool right_part) {
  const InItem::Target& t = item.target();
  auto fill = [&](char* data, std::size_t len) {
    std::string_view src = s;
    if (right_part && src.size() > len) src = src.substr(src.size() - len);
    for (std::size_t i = 0; i < len; ++i) data[i] = i < src.size() ? src[i] : ' ';
  };
  if (auto* p = std::get_if<std::string*>(&t)) {
    if ((*p)->empty()) **p = std::string(s);
    else fill((*p)->data(), (*p)->size());
  } else if (auto* p = std::get_if<TextSpan>(&t)) {
    fill(p->data, p->length);
  }
}

struct InState {
  std::string record;
  std::size_t pos = 0;
  bool bz = false;

  std::string_view take(std::size_t w) {
    std::string_view r(record);
    if (pos >= r.size()) {
      pos += w;
      return {};
    }
    std::string_view f = r.substr(pos, w);
    pos += w;
    return f;
  }
  // A numeric field: w characters or up to a comma within them (the comma is
  // passed over).
  std::string_view take_numeric(std::size_t w) {
    std::string_view r(record);
    if (pos >= r.size()) {
      pos += w;
      return {};
    }
    std::string_view f = r.substr(pos, w);
    std::size_t comma = f.find(',');
    if (comma != std::string_view::npos) {
      pos += comma + 1;
      return f.substr(0, comma);
    }
    pos += w;
    return f;
  }
};

int edit_in(const Edit& e, const InItem& item, InState& st) {
  switch (e.code) {
    case 'A': {
      long len = text_length(item);
      if (len == -2) return ios::bad_item_kind;
      if (e.w < 0) {
        if (len < 0) {
          std::string_view r(st.record);
          std::string_view f = st.pos < r.size() ? r.substr(st.pos) : std::string_view();
          st.pos = std::max(st.pos, r.size());
          store_text(f, item, false);
        } else {
          std::string f(st.take(static_cast<std::size_t>(len)));
          f.resize(static_cast<std::size_t>(len), ' ');
          store_text(f, item, false);
        }
        return ios::ok;
      }
      std::string f(st.take(static_cast<std::size_t>(e.w)));
      f.resize(static_cast<std::size_t>(e.w), ' ');
      store_text(f, item, len >= 0 && e.w > len);
      return ios::ok;
    }
    case 'I':
    case 'L': {
      if (!is_integer_item(item)) return ios::bad_item_kind;
      if (e.w < 0) return ios::bad_format;
      std::string s = numeric_field(st.take_numeric(static_cast<std::size_t>(e.w)), st.bz);
      if (e.code == 'L') {
        std::size_t k = (!s.empty() && s[0] == '.') ? 1 : 0;
        char c = k < s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[k]))) : 'F';
        if (c != 'T' && c != 'F') return ios::bad_number;
        return store_integer(c == 'T' ? 1 : 0, item);
      }
      long long v = 0;
      int rc = to_integer(s, v);
      return rc != ios::ok ? rc : store_integer(v, item);
    }
    case 'F':
    case 'E':
    case 'D':
    case 'G': {
      std::string s = numeric_field(st.take_numeric(static_cast<std::size_t>(e.w)), st.bz);
      if (is_integer_item(item) && e.code == 'G') {
        long long v = 0;
        int rc = to_integer(s, v);
        return rc != ios::ok ? rc : store_integer(v, item);
      }
      if (!is_real_item(item)) return ios::bad_item_kind;
      double v = 0.0;
      int rc = to_real(s, e.d, v);
      return rc != ios::ok ? rc : store_real(v, item);
    }
    default: return ios::bad_format;
  }
}

}  // namespace

// ---------------------------------------------------------------- statements

int write(std::string_view format, const OutItems& items, const RecordSink& sink) {
  const std::shared_ptr<const Node> format_tree = parsed(format);
  if (!format_tree) return ios::bad_format;
  const Node& top = *format_tree;
  OutState st;
  auto flush = [&]() {
    int rc = sink(st.record);
    st.record.clear();
    st.pos = 0;
    return rc;
  };
  Driver driver(
      top, items.size(), [&](const Edit& e, std::size_t i) { return edit_out(e, items[i], st); },
      [&](const Edit& e) {
        switch (e.code) {
          case '\'': return st.put(e.literal);
          case '/': return flush();
          case 'S': st.plus = false; return ios::ok;
          case 'P': st.plus = true; return ios::ok;
          case 'N':
          case 'Z':
          case '$': return ios::ok;
          default: move(e, st.pos); return ios::ok;
        }
      },
      flush);
  int rc = driver.run();
  if (rc != ios::ok) return rc;
  return flush();
}

int read(std::string_view format, const InItems& items, const RecordSource& source) {
  const std::shared_ptr<const Node> format_tree = parsed(format);
  if (!format_tree) return ios::bad_format;
  const Node& top = *format_tree;
  InState st;
  auto next = [&]() {
    st.pos = 0;
    return source(st.record);
  };
  int rc = next();
  if (rc != ios::ok) return rc;
  Driver driver(
      top, items.size(), [&](const Edit& e, std::size_t i) { return edit_in(e, items[i], st); },
      [&](const Edit& e) {
        switch (e.code) {
          case '/': return next();
          case 'N': st.bz = false; return ios::ok;
          case 'Z': st.bz = true; return ios::ok;
          case '\'':  // a literal in an input format passes over its columns
            st.pos += e.literal.size();
            return ios::ok;
          case 'S':
          case 'P':
          case '$': return ios::ok;
          default: move(e, st.pos); return ios::ok;
        }
      },
      next);
  return driver.run();
}

// ---------------------------------------------------------------- list-directed input

namespace {

enum class TokenKind { Value, Null, Slash, End };

struct ListToken {
  TokenKind kind = TokenKind::End;
  std::string text;
  bool quoted = false;
};

class ListReader {
 public:
  explicit ListReader(const RecordSource& source) : source_(source) {}

  int start() { return source_(record_); }

  // The next value of the list, with repeat counts expanded.
  int next(ListToken& tok) {
    if (repeat_left_ > 0) {
      --repeat_left_;
      tok = repeated_;
      return ios::ok;
    }
    int rc = scan(tok);
    if (rc != ios::ok) return rc;
    // r*c and r*: a count before a star repeats the value (or a null) r times.
    if (tok.kind == TokenKind::Value && !tok.quoted) {
      std::size_t star = tok.text.find('*');
      if (star != std::string::npos && star > 0) {
        long long r = 0;
        if (to_integer(tok.text.substr(0, star), r) == ios::ok && r > 0 && tok.text[0] != '+' && tok.text[0] != '-') {
          std::string rest = tok.text.substr(star + 1);
          repeated_ = ListToken{};
          if (rest.empty()) {
            repeated_.kind = TokenKind::Null;
          } else {
            repeated_.kind = TokenKind::Value;
            if (rest[0] == '\'' || rest[0] == '"') {
              repeated_.quoted = true;
              repeated_.text = unquote(rest);
            } else {
              repeated_.text = rest;
            }
          }
          repeat_left_ = static_cast<int>(r) - 1;
          tok = repeated_;
        }
      }
    }
    return ios::ok;
  }

 private:
  static bool separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '/'; }

  static std::string unquote(const std::string& s) {
    char q = s[0];
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
      if (s[i] == q) {
        if (i + 1 < s.size() && s[i + 1] == q) {
          out += q;
          ++i;
          continue;
        }
        break;
      }
      out += s[i];
    }
    return out;
  }

  int scan(ListToken& tok) {
    tok = ListToken{};
    while (true) {
      // skip blanks
      while (pos_ < record_.size() && (record_[pos_] == ' ' || record_[pos_] == '\t')) ++pos_;
      if (pos_ >= record_.size()) {
        int rc = source_(record_);
        if (rc != ios::ok) return rc;
        pos_ = 0;
        // the end of a record acts as a blank
        continue;
      }
      char c = record_[pos_];
      if (c == ',') {
        ++pos_;
        if (after_value_) {
          after_value_ = false;
          continue;
        }
        tok.kind = TokenKind::Null;
        return ios::ok;
      }
      if (c == '/') {
        ++pos_;
        tok.kind = TokenKind::Slash;
        return ios::ok;
      }
      tok.kind = TokenKind::Value;
      std::size_t start = pos_;
      // a leading repeat count may precede a quoted value
      while (pos_ < record_.size() && std::isdigit(static_cast<unsigned char>(record_[pos_]))) ++pos_;
      if (pos_ < record_.size() && record_[pos_] == '*') ++pos_;
      else pos_ = start;
      if (pos_ < record_.size() && (record_[pos_] == '\'' || record_[pos_] == '"')) {
        char q = record_[pos_];
        std::string text = record_.substr(start, pos_ - start);
        std::string body;
        ++pos_;
        while (true) {
          if (pos_ >= record_.size()) {  // a quoted text may go on in the next record
            int rc = source_(record_);
            if (rc != ios::ok) return rc == ios::end_of_file ? ios::bad_number : rc;
            pos_ = 0;
            continue;
          }
          if (record_[pos_] == q) {
            if (pos_ + 1 < record_.size() && record_[pos_ + 1] == q) {
              body += q;
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          body += record_[pos_++];
        }
        if (text.empty()) {
          tok.quoted = true;
          tok.text = body;
        } else {
          tok.text = text + q + body + q;
        }
      } else {
        while (pos_ < record_.size() && !separator(record_[pos_])) ++pos_;
        tok.text = record_.substr(start, pos_ - start);
      }
      // a following comma belongs to this value
      while (pos_ < record_.size() && (record_[pos_] == ' ' || record_[pos_] == '\t')) ++pos_;
      after_value_ = true;
      if (pos_ < record_.size() && record_[pos_] == ',') {
        ++pos_;
        after_value_ = false;
      }
      return ios::ok;
    }
  }

  const RecordSource& source_;
  std::string record_;
  std::size_t pos_ = 0;
  bool after_value_ = false;
  int repeat_left_ = 0;
  ListToken repeated_;
};

int assign_list_value(const ListToken& tok, const InItem& item) {
  if (text_length(item) != -2) {
    store_text(tok.text, item, false);
    return ios::ok;
  }
  if (tok.quoted) return ios::bad_number;
  if (is_integer_item(item)) {
    long long v = 0;
    int rc = to_integer(tok.text, v);
    return rc != ios::ok ? rc : store_integer(v, item);
  }
  double v = 0.0;
  if (tok.text.empty()) return ios::bad_number;
  int rc = to_real(tok.text, 0, v);
  return rc != ios::ok ? rc : store_real(v, item);
}

}  // namespace

int read_list(const InItems& items, const RecordSource& source) {
  ListReader reader(source);
  int rc = reader.start();
  if (rc != ios::ok) return rc;
  for (const InItem& item : items) {
    ListToken tok;
    rc = reader.next(tok);
    if (rc != ios::ok) return rc;
    if (tok.kind == TokenKind::Slash) return ios::ok;
    if (tok.kind == TokenKind::Null) continue;  // a null value leaves the item unchanged
    rc = assign_list_value(tok, item);
    if (rc != ios::ok) return rc;
  }
  return ios::ok;
}

}  // namespace platform::format_io
