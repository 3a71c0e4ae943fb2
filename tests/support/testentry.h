#pragma once
// Every test program holds the test files of one folder, one Qt Test class each. This header comes before
// each test file's own text (the build force-includes it): it turns Qt Test's QTEST_MAIN,
// QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN into an entry registered under the file's name, so
//     orders_tests tst_boardpoll [Qt Test arguments]
// runs that one class in its own process, as the single program did. CTest runs each file this way.
// A file with its own main writes it as `static int testMain(int, char **)` and registers it with
// KV_TEST_ENTRY(testMain).
#include <QtTest>

namespace kv::test {

using TestEntry = int (*)(int argc, char **argv);

// Registers the entry of the file at sourcePath (its base name, without the folder and ".cpp", is the
// name the program is asked for). Two entries of one name are a build fault: the program reports them
// and runs neither.
bool registerTestEntry(const char *sourcePath, TestEntry entry);

} // namespace kv::test

#define KV_TEST_ENTRY(function)                                                                                        \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool kvTestEntryRegistered = ::kv::test::registerTestEntry(__FILE__, &function);            \
    }

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                            \
    static int kvQtTestMain(int argc, char *argv[])                                                                    \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    KV_TEST_ENTRY(kvQtTestMain)
