#pragma once
// Registers the connectivity check and the rating prompt (CheckInternet,
// RatingController) for scene data, and resets their run state.
void RegisterServicesShellTypes();
void ResetServicesShellRunState();
