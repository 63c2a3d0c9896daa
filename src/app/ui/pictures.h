#pragma once
#include <QPixmap>

// The main menu's 72 x 72 picture and the window icon: axes, a few
// direction-field dashes and one solution curve through them.
QPixmap MakeQuelmPicture(int size = 72);
