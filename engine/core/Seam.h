#pragma once
// Seams: how a lower library calls a higher one without including it. The lower library owns a
// small interface (an abstract class in its seams/ folder, with a `seam_name`); a higher library
// implements it and the composition root installs one implementation at start-up. The lower side
// asks `engine::seam<I>()` at each call: a call that must be answered and finds nothing installed
// is a bug that shows (one log line per interface, and an assert in debug builds), never a
// silently dropped call. Implementations are not owned here; whoever installs one outlives its use
// or uninstalls it.

namespace engine {

namespace detail {
// Logs "Seam: nothing installed for <name>" once per interface; asserts in debug builds.
void report_missing_seam(char const* name, bool& reported);
} // namespace detail

template<class Interface>
class Seam {
public:
    static void install(Interface* implementation)
    {
        s_implementation = implementation;
        s_reported = false;
    }
    // Only removes the given implementation, so a late uninstall never drops a newer one.
    static void uninstall(Interface* implementation)
    {
        if (s_implementation == implementation)
            s_implementation = nullptr;
    }
    static bool installed() { return s_implementation != nullptr; }

    // The installed implementation; null (and reported) when there is none.
    static Interface* get()
    {
        if (!s_implementation) [[unlikely]]
            detail::report_missing_seam(Interface::seam_name, s_reported);
        return s_implementation;
    }

private:
    static inline Interface* s_implementation = nullptr;
    static inline bool s_reported = false;
};

template<class Interface>
Interface* seam()
{
    return Seam<Interface>::get();
}

template<class Interface>
void install_seam(Interface* implementation)
{
    Seam<Interface>::install(implementation);
}

template<class Interface>
void uninstall_seam(Interface* implementation)
{
    Seam<Interface>::uninstall(implementation);
}

// Installs an implementation for one scope and puts back what was there before (tests, fixtures).
template<class Interface>
class ScopedSeam {
public:
    explicit ScopedSeam(Interface* implementation)
        : m_previous(Seam<Interface>::installed() ? seam<Interface>() : nullptr)
    {
        Seam<Interface>::install(implementation);
    }
    ~ScopedSeam() { Seam<Interface>::install(m_previous); }
    ScopedSeam(ScopedSeam const&) = delete;
    ScopedSeam& operator=(ScopedSeam const&) = delete;

private:
    Interface* m_previous;
};

} // namespace engine
