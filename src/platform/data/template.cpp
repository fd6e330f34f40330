#include "platform/data/template.h"

#include <vector>

namespace platform {

Template::Template(std::string path, std::unique_ptr<SceneObject> root, IdMap ids)
    : _path(std::move(path)), _root(std::move(root)), _ids(std::move(ids)) {
    SetName(_root->Name());
    std::vector<const SceneObject*> open{_root.get()};
    while (!open.empty()) {
        const SceneObject* object = open.back();
        open.pop_back();
        ++_objectCount;
        for (std::size_t i = 0; i < object->ChildCount(); ++i)
            open.push_back(&object->Child(i));
    }
}

Template::~Template() = default;

Object* Template::Find(std::string_view id) const {
    auto it = _ids.find(id);
    return it == _ids.end() ? nullptr : it->second;
}

} // namespace platform
