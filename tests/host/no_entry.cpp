// A module without Entry (NoEntry.ka2): a host binds nothing from it.
extern "C" int NothingToSee() { return 0; }
