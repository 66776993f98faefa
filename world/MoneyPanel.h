// The money panel of the buying, hiring and training screens: the company's gold, the price of
// what is marked and the gold after the deal, on a darkened plate beside the list.
#pragma once

void DrawMoneyPanel(int gold, int total, int after);
