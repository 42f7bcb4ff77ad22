#pragma once
// Installs a service as the process's current one for the length of a scope and puts the
// previous one back at its end; tests use it to put a double in place of the real service.

namespace Platform {

template <class Service, Service* (*Install)(Service*)>
class ScopedService {
public:
    explicit ScopedService(Service& service) : previous_(Install(&service)) {}
    ~ScopedService() { Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

}  // namespace Platform
