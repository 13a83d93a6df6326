/*
 * Declares the single call that registers the chores component types.
 */
#pragma once
void RegisterChoresTypes();
