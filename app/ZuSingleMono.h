#pragma once
// Base of scene singletons: the component stores itself as the type's Instance when created.
// There is no duplicate check; a second instance replaces the first.

#include "engine/core/Component.h"

template<typename T>
class ZuSingleMono : public engine::Component {
public:
    static inline engine::Handle<T> Instance;

protected:
    void awake() override { Instance = static_cast<T*>(this); }
};
