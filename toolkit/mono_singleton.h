#pragma once
// MonoSingleton<T>: gives a component class T one live instance, reached
// through T::Instance(). The first T created is the instance; a later one
// logs an error and removes its own object. Reading Instance() when there is
// none looks through the open scenes (inactive objects too, so a controller
// that is only hidden is found) and, when that finds nothing, makes a
// temporary object carrying a T, with a warning.
//
//   class AudioManager : public MonoSingleton<AudioManager> {
//       ENGINE_COMPONENT(AudioManager, MonoSingleton<AudioManager>)
//   ...
// A subclass that overrides OnCreate, OnDestroy or OnQuit calls the base.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = m_Instance.Get(); live && !live->GetObject().DestroyQueued()) return live;
        engine::World* world = engine::World::CurrentOrNull();
        if (shuttingDown || !world || world->IsQuitting()) return nullptr;
        T* found = world->template FindObjectOfType<T>(true);
        if (!found) {
            const std::string& name = T::StaticType().name;
            engine::LogWarning("No instance of " + name + ", a temporary one is created.");
            engine::Object* holder = world->CreateObject("Temp Instance of " + name);
            found = holder->template AddComponent<T>();
        }
        m_Instance = found;
        return found;
    }
    static bool HasInstance() { return m_Instance.Get() != nullptr; }

    static bool shuttingDown;

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        T* live = m_Instance.Get();
        if (!live || live == self || live->GetObject().DestroyQueued()) {
            m_Instance = self;
            return;
        }
        engine::LogError("Another instance of " + T::StaticType().name + " is already exist! Destroying self...");
        destroyedAsDuplicate = true;
        GetWorld()->Destroy(&GetObject());
    }
    void OnDestroy() override {
        if (m_Instance.Get() == static_cast<T*>(this)) m_Instance.Reset();
    }
    void OnQuit() override {
        m_Instance.Reset();
        shuttingDown = true;
    }

    // True for a copy that found another instance and is going away.
    bool IsDuplicate() const { return destroyedAsDuplicate; }

    // Forgets the instance and the quitting state (tests, a relaunch in one process).
    static void ResetForRun() {
        m_Instance.Reset();
        shuttingDown = false;
    }

protected:
    static engine::Handle<T> m_Instance;

private:
    bool destroyedAsDuplicate = false;
};

template <class T> engine::Handle<T> MonoSingleton<T>::m_Instance;
template <class T> bool MonoSingleton<T>::shuttingDown = false;
