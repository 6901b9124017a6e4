#pragma once

// The run-time library the window's logic is written against: its value
// types, checked arrays, the number conversions, random numbers and the one
// way a run-time error reaches the user. Standard C++ only; a face shows a
// run-time error to the user in its own way through a presenter.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

using Byte = std::uint8_t;
using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;
using Double = double;

// The kinds of run-time error. The codes are Vendrola's own and stay fixed,
// so that a bug report that quotes one means the same in every version.
enum class RuntimeError : int
{
    NumberOutOfRange = 1, // a conversion's result does not fit its type
    IndexOutOfRange = 2,  // an index outside the bounds of an array
    NoSuchControl = 3,    // an index outside a control array
    InvalidValue = 4,     // a property given a value it cannot take
    NoSuchListItem = 5,   // an index outside a list's items
};

// What the user reads: in Bulgarian, what went wrong and that the program
// will close (UTF-8).
std::string userMessage(RuntimeError kind, std::string_view where);
// The one line for standard error, in English for bug reports: the kind, its
// code and where it happened ("Command1(8)", "CInt(32767.5)").
std::string logLine(RuntimeError kind, std::string_view where);

// Reports a run-time error and ends the program: the log line goes to
// standard error, the presenter shows the message to the user, and once it
// returns the process exits with kRuntimeErrorExitStatus. There is no
// recovery, because the logic has no error handlers and any state after the
// fault is untrustworthy.
[[noreturn]] void raiseError(RuntimeError kind, std::string_view where);

inline constexpr int kRuntimeErrorExitStatus = 3;
// The exit status of a program whose window cannot be opened (no display,
// say), which says why in one line on standard error.
inline constexpr int kNoWindowExitStatus = 2;

// Shows the user a run-time error: a face's message box or page, or in a
// test, a failure of the running test. Without one the log line alone says it.
using RuntimeErrorPresenter = void (*)(RuntimeError kind, std::string_view where);
void setRuntimeErrorPresenter(RuntimeErrorPresenter presenter);

// "name(index)", the place an index error names.
std::string indexed(std::string_view name, long index);

// A fixed array indexed from Lo to Hi inclusive; an index outside that range
// is a run-time error instead of undefined behaviour.
template <typename T, int Lo, int Hi> class CheckedArray
{
public:
    static_assert(Lo <= Hi);
    static constexpr int lowerBound = Lo;
    static constexpr int upperBound = Hi;

    // The name says where an index went out of bounds.
    explicit CheckedArray(const char *name) : name_(name) {}

    T &operator()(long index) { return items_[offset(index)]; }
    const T &operator()(long index) const { return items_[offset(index)]; }

private:
    std::size_t offset(long index) const
    {
        if (index < Lo || index > Hi)
            raiseError(RuntimeError::IndexOutOfRange, indexed(name_, index));
        return static_cast<std::size_t>(index - Lo);
    }

    const char *name_;
    std::array<T, Hi - Lo + 1> items_{};
};

// Conversions. Floating values convert to whole numbers by rounding to the
// nearest, halves to even; a result outside the target type is an overflow.
Integer CInt(Double value);
Long CLng(Double value);
// Rounds down to a whole number (stays floating).
Double Int(Double value);
// The digits of a whole number, with no leading blank for positive values.
std::string Str(Long value);

// The number the leading characters of text spell (blanks skipped, optional
// sign, digits, optional decimal fraction); 0 if there is none.
Double Val(std::string_view text);

// The colour r + 256 g + 65536 b (each channel 0..255).
Long RGB(int r, int g, int b);

// Seeds the random sequence from the clock.
void Randomize();
// Seeds the random sequence with a fixed value, so that tests can repeat a run.
void Randomize(std::uint64_t seed);
// The next value of the random sequence, uniform in [0, 1). A positive
// argument asks for the next value, which is the only use the program has.
Single Rnd(Single argument = 1.0f);

} // namespace ui
