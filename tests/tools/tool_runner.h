#pragma once
// Runs one of the built command-line tools and keeps its exit status and
// everything it printed (standard output and errors together).
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

struct ToolResult {
    int status = -1;
    std::string output;
};

inline ToolResult RunTool(const std::string& tool, const std::vector<std::string>& args) {
    std::string cmd(1, '\'');
    cmd += std::string(ZOT_TOOLS_DIR) + "/" + tool + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " 2>&1";
    ToolResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
