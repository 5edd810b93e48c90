#pragma once
// A file layer for SQLite over the default one, made the default while it lives: it counts the opens of main
// database files by name, and it can refuse every lock above SHARED (a write) with an I/O error, so that a test sees
// how often a file is connected to and what a refused write does, without waiting on a busy file.
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace import_test {

class WatchingVfs {
public:
    // Makes the layer the default while it lives. The layer itself is never destroyed: a file opened through it
    // may be closed after the test (a record set left open), and its methods must still be there.
    WatchingVfs()
    {
        Instance() = this;
        static bool registered = false;
        if (!registered) {
            m_pReal = sqlite3_vfs_find(nullptr);
            Layer() = *m_pReal;
            Layer().zName = "watching";
            Layer().szOsFile = int(sizeof(File)) + m_pReal->szOsFile;
            Layer().xOpen = &Open;
            Real() = m_pReal;
            registered = true;
        }
        m_pReal = Real();
        sqlite3_vfs_register(&Layer(), 1);
    }
    ~WatchingVfs()
    {
        sqlite3_vfs_register(m_pReal, 1);
        Instance() = nullptr;
    }
    WatchingVfs(const WatchingVfs &) = delete;
    WatchingVfs &operator=(const WatchingVfs &) = delete;

    // How often a main database file of that name was opened.
    int Opens(const std::string &path) const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_opens.find(path);
        return it == m_opens.end() ? 0 : it->second;
    }
    void RefuseWrites(bool refuse) { m_bRefuseWrites = refuse; }
    // Called before each write, truncation and sync of any file of the layer (a test that ends the process at a
    // chosen step of a write).
    static void OnWriteStep(void (*step)()) { Step() = step; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file *real;
    };

    static WatchingVfs *&Instance()
    {
        static WatchingVfs *instance = nullptr;
        return instance;
    }
    static sqlite3_vfs &Layer()
    {
        static sqlite3_vfs layer{};
        return layer;
    }
    static sqlite3_vfs *&Real()
    {
        static sqlite3_vfs *real = nullptr;
        return real;
    }
    static void (*&Step())()
    {
        static void (*step)() = nullptr;
        return step;
    }
    static void WriteStep()
    {
        if (Step() != nullptr)
            Step()();
    }
    static sqlite3_io_methods &Methods()
    {
        static sqlite3_io_methods methods{};
        return methods;
    }
    // The counts and the refusal of the layer while a test watches (none after it).
    static WatchingVfs *Watching() { return Instance(); }
    static sqlite3_file *Real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

    static int Open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
    {
        auto *f = reinterpret_cast<File *>(file);
        f->real = reinterpret_cast<sqlite3_file *>(f + 1);
        f->base.pMethods = nullptr;
        const int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || f->real->pMethods == nullptr)
            return rc;
        if (WatchingVfs *self = Watching(); self != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0 && name != nullptr) {
            const std::lock_guard<std::mutex> guard(self->m_lock);
            ++self->m_opens[name];
        }
        sqlite3_io_methods &methods = Methods();
        methods = *f->real->pMethods;
        methods.xClose = &Close;
        methods.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
            WriteStep();
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file *f, sqlite3_int64 s) {
            WriteStep();
            return Real(f)->pMethods->xTruncate(Real(f), s);
        };
        methods.xSync = [](sqlite3_file *f, int flags) {
            WriteStep();
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        methods.xFileSize = [](sqlite3_file *f, sqlite3_int64 *s) {
            return Real(f)->pMethods->xFileSize(Real(f), s);
        };
        methods.xLock = [](sqlite3_file *f, int level) {
            if (level > SQLITE_LOCK_SHARED && Watching() != nullptr && Watching()->m_bRefuseWrites)
                return SQLITE_IOERR_LOCK;
            return Real(f)->pMethods->xLock(Real(f), level);
        };
        methods.xUnlock = [](sqlite3_file *f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
        methods.xCheckReservedLock = [](sqlite3_file *f, int *out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods.xFileControl = [](sqlite3_file *f, int op, void *arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file *f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file *f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // No shared memory and no memory mapping: the program's databases use neither, and SQLite falls back
        // without them.
        methods.iVersion = 1;
        f->base.pMethods = &methods;
        return SQLITE_OK;
    }
    static int Close(sqlite3_file *f)
    {
        const int rc = Real(f)->pMethods->xClose(Real(f));
        f->pMethods = nullptr;
        return rc;
    }

    sqlite3_vfs *m_pReal = nullptr;
    std::atomic<bool> m_bRefuseWrites{false};
    mutable std::mutex m_lock;
    std::map<std::string, int> m_opens;
};

} // namespace import_test
