//!type JI3
//= error "Parameter number 1 is invalid. Correct usage: \r\nbeginUpdate ?transitionEffect=teFuse ?transitionEffectTimeInMs"
beginUpdate teCut
