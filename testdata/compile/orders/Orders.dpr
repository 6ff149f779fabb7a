program Orders;

uses
  Forms,
  DataMod in 'DataMod.pas' {dmOrders: TDataModule},
  Main in 'Main.pas' {frmMain};

begin
end.
