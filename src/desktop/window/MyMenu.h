#pragma once
// The program's menu resource "MYMENU" as data. Only its popups are ever shown: popup 0 under
// the menu button, popup 1 as the notification-area icon's menu.
#include "desktop/widgets/MenuResource.h"

// The seven positions: popups "ファイル(&F)" and "タスクトレイ用", the items 40005, 40008 and
// 40009, and popups "その他" and "不用". Popup 0 also carries the submenu "キャンバス" with the
// canvas and growth commands, named with the resource's own texts.
const MenuResource& MyMenu();
