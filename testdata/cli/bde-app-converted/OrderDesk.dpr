program OrderDesk;

uses
  Forms,
  DataMod in 'DataMod.pas' {dmOrders: TDataModule},
  Main in 'Main.pas' {frmMain},
  Orders in 'Forms\Orders.pas' {frmOrders};

{$R *.res}

begin
  Application.Initialize;
  Application.Title := 'Order Desk';
  Application.CreateForm(TdmOrders, dmOrders);
  Application.CreateForm(TfrmMain, frmMain);
  Application.CreateForm(TfrmOrders, frmOrders);
  Application.Run;
end.
