program Shop;

uses
  Forms,
  ShopData in 'ShopData.pas' {dmShop: TDataModule},
  Main in 'Main.pas' {frmMain},
  Orders in 'Forms\Orders.pas' {frmOrders};

{$R *.res}

begin
  Application.Initialize;
  Application.CreateForm(TdmShop, dmShop);
  Application.CreateForm(TfrmMain, frmMain);
  Application.Run;
end.
