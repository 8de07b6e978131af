// A session manager for the tests, with one client at a time: it listens on
// ICE, prints the SESSION_MANAGER value to give the client as its first line,
// and acts on lines from its standard input: "save" asks the client whether
// the session may end (a shut-down with any interaction allowed),
// "checkpoint" asks it to save its state while the session goes on (no
// shut-down, any interaction allowed), "die" tells it to end. It grants every
// interaction the client asks for, prints what the client asks and answers,
// one line each ("interact-request", "interact-done CANCEL", "done
// SUCCESS"), and after the answer to "save" tells the client that the
// shut-down was cancelled, so that it may be asked again.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The one client that a "save" goes to. newClient sets it, and a close or an I/O error makes it
// null again; a "save" read while it is null is dropped without an answer.
SmsConn client = nullptr;
// The connection that carries the session protocol. It is set on accept, so before `client`: only
// processing its messages leads to the call of newClient.
IceConn clientIce = nullptr;

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    // Standard output is fully buffered when it is a pipe, so without the flush a test waiting for
    // a line would not get it.
    std::fflush(stdout);
}

Bool anyHost(char*) { return True; }

Status registerClient(SmsConn conn, SmPointer, char* previousId)
{
    // The library hands over this string for the callback to free; it is null for a client that
    // names no earlier session, which free() accepts.
    std::free(previousId);
    char id[] = "1tonvale-test-client";
    return SmsRegisterClientReply(conn, id);
}

void interactRequest(SmsConn conn, SmPointer, int)
{
    say("interact-request");
    SmsInteract(conn);
}

// Only reported here: the shut-down itself is cancelled later, in saveYourselfDone, whatever
// `cancel` says.
void interactDone(SmsConn, SmPointer, Bool cancel) { say("interact-done " + std::to_string(cancel ? 1 : 0)); }

// A save that the client itself asks for is ignored; saves start only from the "save" line in
// main().
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// The second phase is for clients that must wait until the others have saved; there are no others,
// so it starts at once.
void saveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

bool shuttingDown = false;

void saveYourselfDone(SmsConn conn, SmPointer, Bool success)
{
    say("done " + std::to_string(success ? 1 : 0));
    if (shuttingDown) SmsShutdownCancelled(conn);
    shuttingDown = false;
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    // The session layer goes first, as it sits on the ICE connection closed next. Clearing both
    // pointers keeps main() from polling or asking a connection that is gone.
    SmsCleanUp(conn);
    if (clientIce) IceCloseConnection(clientIce);
    client = nullptr;
    clientIce = nullptr;
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    // The properties and their array belong to the callback; none are kept, which is why
    // getProperties replies with an empty list.
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

Status newClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    // From here on "save" has someone to ask. The mask must name the same callbacks as are filled
    // in below; returning 1 accepts the client.
    client = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

}  // namespace

int main()
{
    char error[256] = "";
    if (!SmsInitialize("Tonvale tests", "1", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i) IceSetHostBasedAuthProc(listeners[i], anyHost);
    char* ids = IceComposeNetworkIdList(listenCount, listeners);
    say(std::string("SESSION_MANAGER=") + ids);
    std::free(ids);

    std::string input;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (clientIce) fds.push_back({IceConnectionNumber(clientIce), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) return 1;

        if (fds[0].revents) {
            char bytes[256];
            const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
            if (got <= 0) return 0;  // the test has ended
            input.append(bytes, static_cast<size_t>(got));
            for (size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
                const std::string line = input.substr(0, end);
                if (!client) continue;
                if (line == "save" || line == "checkpoint") {
                    shuttingDown = line == "save";
                    SmsSaveYourself(client, SmSaveBoth, shuttingDown, SmInteractStyleAny, False);
                } else if (line == "die") {
                    SmsDie(client);
                }
            }
        }
        for (int i = 0; i < listenCount; ++i) {
            if (!fds[1 + i].revents) continue;
            IceAcceptStatus status;
            if (IceConn accepted = IceAcceptConnection(listeners[i], &status)) clientIce = accepted;
        }
        if (clientIce && fds.back().revents && fds.size() > static_cast<size_t>(1 + listenCount)) {
            if (IceProcessMessages(clientIce, nullptr, nullptr) == IceProcessMessagesIOError) {
                IceCloseConnection(clientIce);
                clientIce = nullptr;
                client = nullptr;
            }
        }
    }
}
