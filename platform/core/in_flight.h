#pragma once
// Work handed to another thread whose answer a later frame picks up: HTTP
// transfers, a service's check on its worker. The headless runner plays the
// virtual clock as fast as it can and gives a frame real time only while some
// of this work is out, so a timeout counted in game time cannot run out
// before the network or the worker had a chance to answer. Any thread.
namespace engine {

// How many pieces of work are out right now.
int InFlightCount();

// Counts one piece of work for as long as it lives. Movable, not copyable.
class InFlightToken {
public:
    InFlightToken();
    ~InFlightToken();
    InFlightToken(InFlightToken&& other) noexcept : held(other.held) { other.held = false; }
    InFlightToken& operator=(InFlightToken&& other) noexcept;
    InFlightToken(const InFlightToken&) = delete;
    InFlightToken& operator=(const InFlightToken&) = delete;
    // Stops counting now (the answer was handed over).
    void Release();

private:
    bool held = true;
};

} // namespace engine
