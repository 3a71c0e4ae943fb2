// Temporary: the loader's progress presenter until the loader itself provides it.
#include "mainwindow/reflists.h"

namespace kv {

namespace {
LoaderProgress *g_progress = nullptr;
}

void setLoaderProgress(LoaderProgress *progress)
{
    g_progress = progress;
}

void loaderProgressStep()
{
    if (g_progress)
        g_progress->step();
}

} // namespace kv
