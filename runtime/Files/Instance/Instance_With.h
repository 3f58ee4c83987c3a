#pragma once
// The instance targets of with-statements: installs the collector that With.h's iteration asks
// for the instances a target code names.

void Instance_InstallWithCollector();
