#pragma once

namespace dalvira {

class AppContext;
class SmsListWindow;

// The SMS list and the four repairs of the balance list's popup menu ("Eksik Para Birimi
// Aktar", "Fazla Boşluk Sil", "Faiz Olmayanları Ayarla", "Hareketlerin Para Birimini TL
// Olarak Aktar"); after the balance list, whose "SMS RAPORU" and popup entries they enable.
void registerSmsScreens(AppContext &app);
SmsListWindow *smsListWindow(AppContext &app);

} // namespace dalvira
