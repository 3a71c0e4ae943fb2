// The main of every test program: the first argument names the test file whose class runs; the rest are
// that class's Qt Test arguments. Without a known name it lists the names it holds.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace kv::test {

using TestEntry = int (*)(int argc, char **argv);

namespace {

struct Registry
{
    std::map<std::string, TestEntry> entries;
    std::string clash;
};

Registry &registry()
{
    static Registry r;
    return r;
}

std::string baseName(const char *path)
{
    std::string name(path);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool registerTestEntry(const char *sourcePath, TestEntry entry)
{
    const std::string name = baseName(sourcePath);
    if (!registry().entries.emplace(name, entry).second)
        registry().clash = name;
    return true;
}

} // namespace kv::test

int main(int argc, char **argv)
{
    const auto &reg = kv::test::registry();
    if (!reg.clash.empty()) {
        std::fprintf(stderr, "two test files are named %s in this program\n", reg.clash.c_str());
        return 2;
    }
    if (argc >= 2) {
        const auto it = reg.entries.find(argv[1]);
        if (it != reg.entries.end()) {
            // The class sees the program's path first and its own arguments after, as in a program of its own.
            argv[1] = argv[0];
            return it->second(argc - 1, argv + 1);
        }
        if (std::strcmp(argv[1], "--list") != 0)
            std::fprintf(stderr, "no test file named %s in this program\n", argv[1]);
    }
    std::fprintf(stderr, "usage: %s <test file> [Qt Test arguments]; the test files:\n", argc ? argv[0] : "tests");
    for (const auto &[name, entry] : reg.entries)
        std::printf("%s\n", name.c_str());
    return argc >= 2 && std::strcmp(argv[1], "--list") == 0 ? 0 : 2;
}
