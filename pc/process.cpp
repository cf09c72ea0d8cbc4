// The program's identity and its end.
#include "pc/process.h"
#include <cstdlib>
#include "pc/backend_impl.h"

namespace pc::process {
namespace {
std::vector<std::string> arguments;
std::string executable;
}  // namespace

const std::vector<std::string>& args() { return arguments; }
void writeStdout(const std::string& text) { detail::backend().writeStdout(text); }
void exit(int code) {
    detail::backend().exit(code);
    std::abort();   // a backend never comes back from exit
}

}  // namespace pc::process

namespace pc::detail {
void setProgram(const std::string& hostExecutable, const std::vector<std::string>& args) {
    process::executable = hostExecutable;
    process::arguments = args;
}
const std::string& hostExecutable() { return process::executable; }
}  // namespace pc::detail
