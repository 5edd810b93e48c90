#pragma once
// Keeps a program hook (or any value a test replaces) as it was and puts it back when the keeper goes: a test
// that installs its own hook, or none, leaves the program's own for the tests after it in the same process.
namespace testing_support {

template <class T>
class KeptHook {
public:
    explicit KeptHook(T &hook) : m_hook(hook), m_saved(hook) {}
    ~KeptHook() { m_hook = m_saved; }
    KeptHook(const KeptHook &) = delete;
    KeptHook &operator=(const KeptHook &) = delete;

    // Puts the kept value back now (also done when the keeper goes).
    void Restore() { m_hook = m_saved; }
    const T &Saved() const { return m_saved; }

private:
    T &m_hook;
    T m_saved;
};

} // namespace testing_support
