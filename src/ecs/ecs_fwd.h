#pragma once
// Forward declarations of the ECS library, for headers that only pass its types around.

namespace ecs {

struct Entity;
class World;
template <class... T> struct Inc;
template <class... T> struct Exc;
template <class IncList, class ExcList> class Filter;
class ISystem;
class Injector;
class Systems;
class EcsError;

} // namespace ecs
