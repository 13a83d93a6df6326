#pragma once
// DataManager: holds the remote values for the rest of the app, once per
// run (kept across scenes; a second copy removes itself). It waits for the
// remote configuration manager's defaults and reads the values (status
// Default), then waits for the fetch and reads them again (status Fetch).
// Each value is read on its own, so one bad value never stops the others:
// a catalogue that does not parse falls back to exDefaultData, and to an
// empty catalogue when that fails too; the extra banner height is held
// within 0..20, and a value that is not a number leaves the one in force.
//
// If remote configuration gives no defaults within 10 s (no manager, a
// failed dependency check, a service that never answers), the app's own
// defaults are read instead, so the more-games lists do not wait forever.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "services/root_data.h"

enum class FetchStatus { None = 0, Default = 1, Fetch = 2 };

class DataManager : public engine::Component {
    ENGINE_COMPONENT(DataManager, engine::Component)

public:
    static engine::Handle<DataManager> instance;
    // Extra banner height in interface units (Part of the banner room); 15
    // until the first read.
    static float bannerHeightPluss;
    static constexpr float kInitialBannerHeightPluss = 15;
    static constexpr float kDefaultsWaitSeconds = 10;

    RootData rootData;
    std::string exDefaultData;
    FetchStatus fetchStatus = FetchStatus::None;

    // The live holder's status (None without one).
    static FetchStatus GetFetchStatus();
    static void SetFetchStatus(FetchStatus status);
    // The live holder's catalogue, or an empty one.
    static const RootData& Catalogue();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Reads the three values through value(key) (the active text of a key).
    void ReadValues(const std::function<std::string(const std::string&)>& value);

private:
    engine::Routine ReadWhenReady();
    bool duplicate = false;
};
