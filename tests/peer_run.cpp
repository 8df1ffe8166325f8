/*
 * Starts a program with its standard output and error each tied to a pipe, collects both until
 * they end, then waits for the process. RunPeer does these steps in a fixed order: spawn, close
 * the parent's write ends, read, wait. Pipe owns the descriptors, so the early returns release
 * them too.
 */
#include "peer_run.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// Both ends of a pipe, closed when it goes.
class Pipe {
  public:
    Pipe() {
        // -1 marks an end as closed; both get it together, which is why Ok need look at one only.
        if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Ok() const { return ends_[0] >= 0; }
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

  private:
    // Taking the descriptor by reference lets -1 be stored, so the destructor does not close again
    // a number that may since belong to something else.
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int ends_[2];
};

// Reads both streams to their ends together, so that neither can fill and block the program.
void ReadBoth(Pipe& out, Pipe& err, PeerRun& peer) {
    struct pollfd fds[2] = {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}};
    std::string* into[2] = {&peer.out, &peer.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            peer.err += std::string("poll: ") + std::strerror(errno);
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // A hangup without data also sets revents; the read then returns 0 and ends this
            // stream. poll skips entries whose descriptor is negative.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;  // its end, or a failure that no retry mends
                --open;
            }
        }
    }
}

}  // namespace

PeerRun RunPeer(const std::vector<std::string>& argv) {
    PeerRun peer;
    Pipe out, err;
    posix_spawn_file_actions_t actions;
    // The actions are initialised last, so this return never leaves them undestroyed.
    if (!out.Ok() || !err.Ok() || posix_spawn_file_actions_init(&actions) != 0) {
        peer.err = "no pipe for " + argv[0];
        return peer;
    }
    // Actions run in the order they are added: the copies onto 1 and 2 must come before the
    // originals are closed.
    posix_spawn_file_actions_adddup2(&actions, out.Write(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.Write(), 2);
    for (const int unused : {out.Read(), out.Write(), err.Read(), err.Write()})
        posix_spawn_file_actions_addclose(&actions, unused);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        peer.err = "cannot run " + argv[0] + ": " + std::strerror(spawned);
        return peer;
    }
    // While the parent holds a write end, the pipe never reports its end and ReadBoth would wait
    // forever.
    out.CloseWrite();
    err.CloseWrite();
    // Reading comes before waitpid, since a program blocked on a full pipe would never exit.
    ReadBoth(out, err, peer);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // This is the raw wait status, not the exit code: on Linux an exit with 1 reads as 256.
    peer.status = status;
    return peer;
}
