// Running the chosen item.
#pragma once

void runItem();
