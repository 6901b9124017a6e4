/*
 * Implements the run-time library: conversions, parsing, colours and random numbers. Every checked
 * failure goes through raiseError, which logs in English, hands the kind and the place to the
 * presenter a face registered, and ends the process. The place of a numeric error is written by a
 * formatter that ignores the locale. All random numbers come from one shared engine, which starts
 * from a fixed seed until Randomize reseeds it.
 */
#include "ui/runtime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace ui {

namespace {

struct ErrorText
{
    const char *english;
    const char *bulgarian;
};

// Kinds outside the enumerators, such as an integer cast to RuntimeError, fall through to the
// unknown-error texts.
ErrorText textOf(RuntimeError kind)
{
    switch (kind) {
    case RuntimeError::NumberOutOfRange:
        return {"number out of range", "число извън допустимия обхват"};
    case RuntimeError::IndexOutOfRange:
        return {"index out of range", "индекс извън границите на масив"};
    case RuntimeError::NoSuchControl:
        return {"no such control", "няма такъв елемент на прозореца"};
    case RuntimeError::InvalidValue:
        return {"invalid property value", "недопустима стойност на свойство"};
    case RuntimeError::NoSuchListItem:
        return {"no such list item", "няма такъв ред в списъка"};
    }
    return {"unknown error", "непозната грешка"};
}

// Null until a face registers one; until then raiseError only logs.
RuntimeErrorPresenter presenter = nullptr;

// A number as the place of an error names it: the whole part and up to six
// decimals, with a point whatever the locale (the C library's formatting
// follows the locale the toolkit sets, which may write a comma).
std::string numberText(Double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    std::string text = value < 0 ? "-" : "";
    value = std::fabs(value);
    int exponent = 0;
    // Dividing down below 1e18 keeps the whole part within unsigned long long: 1e20 becomes 1e17
    // with exponent 3, written as "100000000000000000e+3" with no decimals.
    while (value >= 1e18) {
        value /= 10;
        ++exponent;
    }
    auto whole = static_cast<unsigned long long>(value);
    constexpr double kScale = 1e6;
    // 2.5 gives 500000, which is padded to six digits and stripped of trailing zeros, giving
    // "2.5"; 0.9999996 rounds to 1000000, which carries into the whole part as "1".
    auto decimals = static_cast<unsigned long long>(std::llround((value - whole) * kScale));
    if (decimals == static_cast<unsigned long long>(kScale)) {
        ++whole;
        decimals = 0;
    }
    text += std::to_string(whole);
    if (decimals != 0 && exponent == 0) {
        std::string fraction = std::to_string(decimals);
        fraction.insert(0, 6 - fraction.size(), '0');
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += '.' + fraction;
    }
    if (exponent != 0)
        text += "e+" + std::to_string(exponent);
    return text;
}

} // namespace

std::string userMessage(RuntimeError kind, std::string_view where)
{
    return std::string("Vendrola срещна вътрешна грешка: ") + textOf(kind).bulgarian + " (" +
           std::string(where) + ", код " + std::to_string(static_cast<int>(kind)) +
           ").\n\nПрограмата ще бъде затворена.";
}

std::string logLine(RuntimeError kind, std::string_view where)
{
    return "vendrola: internal error " + std::to_string(static_cast<int>(kind)) + " (" +
           textOf(kind).english + ") at " + std::string(where);
}

void setRuntimeErrorPresenter(RuntimeErrorPresenter newPresenter)
{
    presenter = newPresenter;
}

void raiseError(RuntimeError kind, std::string_view where)
{
    // The line is written and flushed before the presenter runs, so it reaches standard error
    // whatever the presenter does.
    const std::string line = logLine(kind, where) + '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    if (presenter)
        presenter(kind, where);
    // The logic's state is unknown after a fault, so nothing of it may run on,
    // not even destructors of half-updated objects.
    std::fflush(nullptr);
    // _Exit runs no atexit handlers and does not flush stdio, which is why every stream is flushed
    // just before it.
    std::_Exit(kRuntimeErrorExitStatus);
}

std::string indexed(std::string_view name, long index)
{
    return std::string(name) + '(' + std::to_string(index) + ')';
}

namespace {

Double checkedWhole(Double value, Double lowest, Double highest, const char *conversion)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const Double rounded = std::nearbyint(value);
    // The negated test also rejects NaN. CInt(32767.5) rounds to 32768, which is above the Integer
    // range, so it fails and names CInt(32767.5); CInt(2.5) gives 2.
    if (!(rounded >= lowest && rounded <= highest))
        raiseError(RuntimeError::NumberOutOfRange,
                   std::string(conversion) + '(' + numberText(value) + ')');
    return rounded;
}

std::mt19937_64 &generator()
{
    // Created on first use with a fixed seed, so without Randomize every run gives the same
    // sequence.
    static std::mt19937_64 engine{0x5eed};
    return engine;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

Integer CInt(Double value)
{
    return static_cast<Integer>(checkedWhole(value, std::numeric_limits<Integer>::min(),
                                             std::numeric_limits<Integer>::max(), "CInt"));
}

Long CLng(Double value)
{
    return static_cast<Long>(checkedWhole(value, std::numeric_limits<Long>::min(),
                                          std::numeric_limits<Long>::max(), "CLng"));
}

Double Int(Double value)
{
    // Rounds towards minus infinity: Int(-2.5) is -3.
    return std::floor(value);
}

std::string Str(Long value)
{
    return std::to_string(value);
}

Double Val(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only space, tab, LF and CR count as blanks.
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    Double sign = 1.0;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        sign = text[i] == '-' ? -1.0 : 1.0;
        ++i;
    }
    Double result = 0.0;
    while (i < n && isDigit(text[i]))
        result = result * 10.0 + (text[i++] - '0');
    if (i < n && text[i] == '.') {
        ++i;
        Double scale = 0.1;
        while (i < n && isDigit(text[i])) {
            result += (text[i++] - '0') * scale;
            scale /= 10.0;
        }
    }
    // " -12.5x" reads as -12.5, "abc" as 0, and "1e3" as 1, since no exponent is parsed.
    return sign * result;
}

Long RGB(int r, int g, int b)
{
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        raiseError(RuntimeError::InvalidValue, "RGB(" + std::to_string(r) + ", " +
                                                   std::to_string(g) + ", " + std::to_string(b) +
                                                   ")");
    // RGB(255, 0, 0) is 255, with red in the low byte as in 0x00BBGGRR; the largest value,
    // 16777215, fits a Long.
    return r + 256 * g + 65536 * b;
}

void Randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    // The clock's nanosecond count since its epoch becomes the seed.
    Randomize(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void Randomize(std::uint64_t seed)
{
    generator().seed(seed);
}

Single Rnd(Single)
{
    // The top 24 bits make every value exactly representable as a Single,
    // so the result is never rounded up to 1.
    constexpr int kMantissaBits = std::numeric_limits<Single>::digits;
    // Shifting right by 64 - 24 = 40 bits keeps 24 bits; scaling by 2^-24 then gives values from 0
    // up to (2^24 - 1) / 2^24.
    const auto bits = generator()() >> (64 - kMantissaBits);
    return std::ldexp(static_cast<Single>(bits), -kMantissaBits);
}

} // namespace ui
