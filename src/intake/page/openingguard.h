#pragma once
// Keeps a page's address and fee handlers quiet while it opens and lets them act again however the
// opening ends: both flags go False when the guard is made and True when it goes, also when a step of the
// opening throws. Without it one throw would leave fee requests switched off for the rest of the run.

namespace kv::intake {

class OpeningGuard
{
public:
    OpeningGuard(bool &loaded, bool &feeAllowed) : m_loaded(loaded), m_feeAllowed(feeAllowed)
    {
        m_loaded = false;
        m_feeAllowed = false;
    }
    ~OpeningGuard()
    {
        m_feeAllowed = true;
        m_loaded = true;
    }
    OpeningGuard(const OpeningGuard &) = delete;
    OpeningGuard &operator=(const OpeningGuard &) = delete;

private:
    bool &m_loaded;
    bool &m_feeAllowed;
};

} // namespace kv::intake
