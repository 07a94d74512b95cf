#pragma once

class EventEngine;

// The paid offers outside the towns and what the price buys: a mount at the post station,
// a partner at the mercenary camp, a fishing trip at the port, a lesson at the training
// place. The offers all ask year x 1000 money.
class TradeEvents {
public:
    explicit TradeEvents(EventEngine& control) : control_(control) {}

    // The price of every offer; the partner, fishing and lesson offers share it.
    void eventBuyHorse();
    void eventNewHorse();
    void eventNewPartner();
    void eventNewFish();
    void eventNewSkill();

private:
    EventEngine& control_;
};
