#pragma once

#include <functional>
#include <utility>

// Runs the closing steps of an action on every way out of it, a raised error included:
// buttons enabled again, frozen views released, progress and cursor put back.
class TAlSalir {
public:
    explicit TAlSalir(std::function<void()> AAlSalir) : FAlSalir(std::move(AAlSalir)) {}
    ~TAlSalir() { FAlSalir(); }
    TAlSalir(const TAlSalir&) = delete;
    TAlSalir& operator=(const TAlSalir&) = delete;

private:
    std::function<void()> FAlSalir;
};
