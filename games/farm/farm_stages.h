#pragma once
// The farm's steps, in the order a child meets them: the fourteen stages the
// controller runs one after another, then the shop. Each step's number, its
// name and its trace lines ("stage 5 digging" when it opens, "stage 5 done"
// when it is over) come from this one table; scripts and the random play's
// depth report read those lines.
#include <array>
#include <string>

namespace com::wrenlet::mirel::farm {

enum class FarmStage {
    Rubbish = 1,  // clear the yard into the bin
    Scarecrow,    // set the scarecrow on its spot
    Pump,         // set the water pump on its spot
    Raking,       // rake the rough soil
    Digging,      // a hole in every plot
    Sowing,       // a seed in every plot
    Covering,     // cover every seed
    Watering,     // fill the can, water every plot
    Sunshine,     // the sun over every plot
    Fertilising,  // the bag onto every plot
    Caterpillars, // pick every caterpillar into the jar
    Butterflies,  // catch every butterfly into the cage
    Birds,        // scare the birds off with the scarecrow
    Harvest,      // pick every tree into the baskets
    Shop,         // after the farm: the shop
};

// The stages the controller's chain runs (the shop is not one of them).
inline constexpr int kFarmStageCount = 14;

inline constexpr std::array<const char*, 15> kFarmStageNames{
    "rubbish",  "scarecrow", "pump",         "raking",      "digging", "sowing",  "covering", "watering",
    "sunshine", "fertilising", "caterpillars", "butterflies", "birds", "harvest", "shop"};

constexpr int Number(FarmStage s) { return int(s); }
constexpr const char* NameOf(FarmStage s) { return kFarmStageNames[size_t(int(s) - 1)]; }
constexpr bool IsFarmStage(int n) { return n >= 1 && n <= int(kFarmStageNames.size()); }

// "stage 5 digging", and its trace line written.
std::string StageLabel(FarmStage s);
void TraceStageOpened(FarmStage s);
void TraceStageDone(FarmStage s);

} // namespace com::wrenlet::mirel::farm
