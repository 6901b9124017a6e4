// An exception that nothing catches (memory run out, say) ends the program,
// as C++'s runtime ends it, but without the runtime's line on standard
// error naming the exception, which a windowed program shows to no one.
// The runtime's own handler would bring its name demangler and a printf
// with it, a sixth of the program.

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

} // namespace __gnu_cxx
