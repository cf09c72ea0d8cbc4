// The DOS environment, taken from the host's at start and shown the DOS way.
#include "pc/env.h"
#include <filesystem>
#include <utility>
#include "pc/backend_impl.h"
#include "pc/dos.h"
#include "pc/drive_map.h"

namespace pc::env {
namespace {
std::vector<std::pair<std::string, std::string>> vars;
// PATH still holds the host's value: turning it into DOS form walks every
// folder of it, which start-up need not wait for.
bool pathPending = false;
// PATH as the host gave it, and whether the program has set it since.
std::string hostPathValue;
bool pathChanged = false;

std::pair<std::string, std::string>* find(std::string_view name) {
    for (auto& v : vars)
        if (v.first == name) return &v;
    return nullptr;
}

// Host PATH "a:b:c" -> "C:\A;D:\B"; folders that no drive holds are left out.
// A value already in DOS form (a test may give one) is kept.
std::string dosSearchPath(const std::string& host) {
    return drives::dosFormPath(host, [](std::string_view dir) { return dos::dosPath(dir); });
}
void settlePath();
std::string hostSearchPath();
}  // namespace

std::string get(std::string_view name) {
    if (name == "PATH") settlePath();
    auto* v = find(name);
    return v ? v->second : std::string();
}

bool isSet(std::string_view name) {
    if (name == "PATH") settlePath();
    return find(name) != nullptr;
}

void set(std::string_view name, std::string_view value) {
    if (name.empty()) return;
    if (name == "PATH") {
        pathPending = false;
        pathChanged = true;
    }
    auto* v = find(name);
    if (value.empty()) {
        if (v) vars.erase(vars.begin() + (v - vars.data()));
        return;
    }
    if (v) v->second = std::string(value);
    else vars.emplace_back(std::string(name), std::string(value));
}

std::vector<std::string> all() {
    settlePath();
    std::vector<std::string> r;
    r.reserve(vars.size());
    for (auto& v : vars) r.push_back(v.first + "=" + v.second);
    return r;
}

std::vector<std::string> forHost() {
    std::vector<std::string> r;
    r.reserve(vars.size() + 1);
    bool pathSeen = false;
    for (auto& v : vars) {
        if (v.first != "PATH") {
            r.push_back(v.first + "=" + v.second);
            continue;
        }
        pathSeen = true;
        r.push_back("PATH=" + hostSearchPath());
    }
    if (!pathSeen && !pathChanged && !hostPathValue.empty()) r.push_back("PATH=" + hostPathValue);
    return r;
}

std::string hostPath() {
    for (const std::string& v : forHost())
        if (v.starts_with("PATH=")) return v.substr(5);
    return "";
}

namespace {
// A PATH the program set ("C:\BIN;D:\TOOLS") back in host form.
std::string hostSearchPath() {
    if (!pathChanged) return hostPathValue;
    const std::string value = find("PATH") ? find("PATH")->second : std::string();
    return drives::hostFormPath(value, [](std::string_view dir) { return dos::hostPath(dir); });
}

void settlePath() {
    if (!pathPending) return;
    pathPending = false;
    auto* v = find("PATH");
    if (!v) return;
    std::string p = dosSearchPath(v->second);
    if (p.empty()) vars.erase(vars.begin() + (v - vars.data()));
    else v->second = p;
}
}  // namespace

}  // namespace pc::env

namespace pc::detail {

void startEnvironment(const std::vector<std::string>& hostEnvironment) {
    env::vars.clear();
    env::pathPending = false;
    for (const std::string& e : hostEnvironment) {
        auto eq = e.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        env::set(std::string_view(e).substr(0, eq), std::string_view(e).substr(eq + 1));
    }
    env::hostPathValue = env::find("PATH") ? env::find("PATH")->second : std::string();
    env::pathChanged = false;
}

void finishEnvironment() {
    env::pathPending = true;
    const std::string& exe = hostExecutable();
    if (!exe.empty()) {
        std::string comspec = dos::dosPath((std::filesystem::path(exe).parent_path() / "zelcmd").string());
        if (!comspec.empty()) env::set("COMSPEC", comspec);
    }
    if (!env::isSet("PROMPT")) env::set("PROMPT", "$P$G");
}

}  // namespace pc::detail
