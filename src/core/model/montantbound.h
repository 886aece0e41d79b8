#pragma once
// What a field says when it refuses a figure beyond the bound (kLargestMontant): the currency
// whose slot would pass it, and the largest figure the field itself may take, which a currency of
// higher rate lowers (with the yen in use, no euro amount passes 6 122 999 999,99 €). A number of
// units priced by an amount (a number of securities at its security's quote) is held the same way:
// neither it nor its value may pass the bound.
#include "model/MONTANT.h"

// Whether a number of units, held with that many decimals, is within the bound, and so is its
// value at the price in every slot in use (every slot without five currencies). A price of zero
// in a slot gives no value there.
bool quantiteWithinBound(double quantite, const MONTANT& prix, const DeviseList& devises, long decimales);

// The alert that refuses an amount typed in the slot: the currency in use it passes the bound in
// (converted, or in the slot itself) and the largest amount the slot may take.
QString montantTooLargeMessage(long slot, const DeviseList& devises);
// The alert that refuses a number of units: the currency its value would pass the bound in, or
// the bound itself, and the largest number the field may take.
QString quantiteTooLargeMessage(const MONTANT& prix, const DeviseList& devises, long decimales);
// The alert that refuses a number of units whose value passes the bound, where the price is not at
// hand (a security chosen after the number was typed).
QString quantiteTooLargeMessage();

// The largest figure the slot may take, held with its currency's decimals, and the slot in use
// that limits it: itself, or the one whose conversion would pass the bound first.
struct MontantLimit {
    double largest = kLargestMontant;
    long slot = 0;
};
MontantLimit largestMontantInSlot(long slot, const DeviseList& devises);
// The largest number of units, held with that many decimals, within the bound at that price, and
// the slot that limits it (-1: the bound on the number itself).
MontantLimit largestQuantite(const MONTANT& prix, const DeviseList& devises, long decimales);
