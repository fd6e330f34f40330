/*
 * Keeps a prototype hierarchy and finds its parts by id.
 */
#include "platform/data/template.h"

namespace platform {

Template::Template(std::string path, std::unique_ptr<SceneObject> root, IdMap ids)
    : _path(std::move(path)), _root(std::move(root)), _ids(std::move(ids)) {
    // Reads _root because the initialiser list has moved from root, leaving it null.
    SetName(_root->Name());
}

Template::~Template() = default;

Object* Template::Find(std::string_view id) const {
    auto it = _ids.find(id);
    return it == _ids.end() ? nullptr : it->second;
}

} // namespace platform
