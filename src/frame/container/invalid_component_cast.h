#pragma once
// InvalidComponentCast: an entry of a components list that is not an IComponent. It is a
// configuration error, so it stops the installation that met it.
#include <string>
#include <typeinfo>

namespace Modules::Root::ContainerComponentModel {

class InvalidComponentCast : public std::bad_cast {
public:
    explicit InvalidComponentCast(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

} // namespace Modules::Root::ContainerComponentModel
