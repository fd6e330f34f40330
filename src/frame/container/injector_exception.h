#pragma once
// InjectorException: a service lookup that reached the end of the container chain.
#include <stdexcept>

namespace Modules::Root::ContainerComponentModel {

class InjectorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Modules::Root::ContainerComponentModel
